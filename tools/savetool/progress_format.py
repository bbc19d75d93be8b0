#!/usr/bin/env python3
"""A second, independent reader and writer of the progress file format, in plain Python.

A progress file is UTF-16LE (no byte-order mark) text of Base64 over salt (32 bytes), IV (32 bytes) and
Rijndael cipher bytes (256-bit block, 256-bit key, CBC, PKCS7). The key is PBKDF2-HMAC-SHA1 (1000 rounds)
of the pass phrase, which is the MD5 GUID text of the seed. The plain text is the compact JSON record;
four of its members are cipher texts of their own in the same form.

    progress_format.py decode FILE --seed TEXT      print the record with its inner parts deciphered
    progress_format.py encode VALUES --seed TEXT     print a progress file text made from a JSON file of values
"""

import argparse
import base64
import hashlib
import json
import sys

# --- Rijndael with Nb = 8, Nk = 8, 14 rounds -------------------------------------------------------------


def _xtime(a):
    a <<= 1
    return (a ^ 0x1B) & 0xFF if a & 0x100 else a


def _mul(a, b):
    r = 0
    while b:
        if b & 1:
            r ^= a
        a = _xtime(a)
        b >>= 1
    return r


def _sbox():
    box = [0] * 256
    for x in range(256):
        inv = 0
        if x:
            inv = next(y for y in range(1, 256) if _mul(x, y) == 1)
        s = inv
        for i in range(1, 5):
            s ^= ((inv << i) | (inv >> (8 - i))) & 0xFF
        box[x] = s ^ 0x63
    return box


SBOX = _sbox()
INV_SBOX = [SBOX.index(i) for i in range(256)]
NB, NK, NR = 8, 8, 14
SHIFTS = (0, 1, 3, 4)  # row offsets for a 256-bit block


def _expand(key):
    words = [list(key[4 * i:4 * i + 4]) for i in range(NK)]
    rcon = 1
    for i in range(NK, NB * (NR + 1)):
        t = list(words[i - 1])
        if i % NK == 0:
            t = [SBOX[b] for b in t[1:] + t[:1]]
            t[0] ^= rcon
            rcon = _xtime(rcon)
        elif i % NK == 4:
            t = [SBOX[b] for b in t]
        words.append([a ^ b for a, b in zip(words[i - NK], t)])
    return [sum(words[r * NB:(r + 1) * NB], []) for r in range(NR + 1)]


def _shift(s, inverse):
    out = [0] * 32
    for c in range(NB):
        for r in range(4):
            src = (c + SHIFTS[r]) % NB if not inverse else (c - SHIFTS[r]) % NB
            out[4 * c + r] = s[4 * src + r]
    return out


def _mix(s, m):
    out = []
    for c in range(NB):
        col = s[4 * c:4 * c + 4]
        for r in range(4):
            out.append(_mul(m[0], col[r]) ^ _mul(m[1], col[(r + 1) % 4]) ^
                       _mul(m[2], col[(r + 2) % 4]) ^ _mul(m[3], col[(r + 3) % 4]))
    return out


def _encrypt_block(keys, block):
    s = [a ^ b for a, b in zip(block, keys[0])]
    for rnd in range(1, NR + 1):
        s = _shift([SBOX[b] for b in s], False)
        if rnd != NR:
            s = _mix(s, (2, 3, 1, 1))
        s = [a ^ b for a, b in zip(s, keys[rnd])]
    return s


def _decrypt_block(keys, block):
    s = [a ^ b for a, b in zip(block, keys[NR])]
    for rnd in range(NR - 1, -1, -1):
        s = [INV_SBOX[b] for b in _shift(s, True)]
        s = [a ^ b for a, b in zip(s, keys[rnd])]
        if rnd:
            s = _mix(s, (14, 11, 13, 9))
    return s


# --- The save cipher ----------------------------------------------------------------------------------------


def pass_phrase(seed):
    d = hashlib.md5(seed.encode("utf-8")).digest()
    order = [3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15]
    h = "".join("%02x" % d[i] for i in order)
    return "-".join((h[:8], h[8:12], h[12:16], h[16:20], h[20:]))


def _key(phrase, salt):
    return hashlib.pbkdf2_hmac("sha1", phrase.encode("utf-8"), salt, 1000, 32)


def encipher(plain, phrase, salt, iv):
    keys = _expand(_key(phrase, salt))
    data = plain.encode("utf-8")
    pad = 32 - len(data) % 32
    data += bytes([pad]) * pad
    out, prev = bytearray(), list(iv)
    for i in range(0, len(data), 32):
        prev = _encrypt_block(keys, [a ^ b for a, b in zip(data[i:i + 32], prev)])
        out += bytes(prev)
    return base64.b64encode(salt + iv + bytes(out)).decode("ascii")


def decipher(text, phrase):
    raw = base64.b64decode(text, validate=True)
    salt, iv, cipher = raw[:32], raw[32:64], raw[64:]
    if len(raw) < 64 or not cipher or len(cipher) % 32:
        raise ValueError("not salt, IV and whole blocks")
    keys = _expand(_key(phrase, salt))
    out, prev = bytearray(), list(iv)
    for i in range(0, len(cipher), 32):
        block = list(cipher[i:i + 32])
        out += bytes(a ^ b for a, b in zip(_decrypt_block(keys, block), prev))
        prev = block
    pad = out[-1]
    if not 1 <= pad <= 32 or out[-pad:] != bytes([pad]) * pad:
        raise ValueError("bad padding")
    return out[:-pad].decode("utf-8")


# --- The record ---------------------------------------------------------------------------------------------

MEMBERS = ["PlayerID", "CryptoMoney", "CryptoPurchasedItems", "CryptoTracksRecords", "CryptoGlobalStats",
           "LastNewGroupIndex", "LastNewGroupNotification", "DataTime"]
INNER = ["CryptoPurchasedItems", "CryptoTracksRecords", "CryptoGlobalStats"]


def decode(path, seed):
    phrase = pass_phrase(seed)
    data = open(path, "rb").read()
    if data[:2] in (b"\xff\xfe", b"\xfe\xff"):
        raise ValueError("a byte-order mark")
    outer = decipher(data.decode("utf-16-le"), phrase)
    record = json.loads(outer, object_pairs_hook=lambda pairs: pairs)
    names = [k for k, _ in record]
    if names != MEMBERS:
        raise ValueError("members %s" % names)
    record = dict(record)
    result = dict(record)
    result["CryptoMoney"] = int(decipher(record["CryptoMoney"], phrase))
    for name in INNER:
        result[name] = json.loads(decipher(record[name], phrase))
    return result


def _fixed_bytes(label):
    return hashlib.sha256(label.encode("utf-8")).digest()


def encode(values, seed):
    """values: {"PlayerID", "Money", "PurchasedItems", "TracksRecords", "GlobalStats", "LastNewGroupIndex",
    "LastNewGroupNotification", "DataTime"} plus optional verbatim cipher texts under the Crypto names."""
    phrase = pass_phrase(seed)

    def enc(name, plain):
        if name in values:
            return values[name]
        return encipher(plain, phrase, _fixed_bytes(name + ".salt"), _fixed_bytes(name + ".iv"))

    compact = dict(separators=(",", ":"), ensure_ascii=False)
    record = {
        "PlayerID": values["PlayerID"],
        "CryptoMoney": enc("CryptoMoney", str(values["Money"])),
        "CryptoPurchasedItems": enc("CryptoPurchasedItems",
                                    json.dumps({"List": values["PurchasedItems"]}, **compact)),
        "CryptoTracksRecords": enc("CryptoTracksRecords",
                                   json.dumps({"TracksRecords": values["TracksRecords"]}, **compact)),
        "CryptoGlobalStats": enc("CryptoGlobalStats", json.dumps(values["GlobalStats"], **compact)),
        "LastNewGroupIndex": values["LastNewGroupIndex"],
        "LastNewGroupNotification": values["LastNewGroupNotification"],
        "DataTime": values["DataTime"],
    }
    return enc("Record", json.dumps(record, **compact))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    d = sub.add_parser("decode")
    d.add_argument("file")
    d.add_argument("--seed", required=True)
    e = sub.add_parser("encode")
    e.add_argument("values")
    e.add_argument("--seed", required=True)
    args = parser.parse_args()
    try:
        if args.command == "decode":
            print(json.dumps(decode(args.file, args.seed), ensure_ascii=False))
        else:
            print(encode(json.load(open(args.values, encoding="utf-8")), args.seed))
    except (OSError, ValueError, KeyError, UnicodeDecodeError) as error:
        print("progress_format: %s" % error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
