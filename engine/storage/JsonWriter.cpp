// The writing side of the JSON archive: streams compact text in the order the Fields lists visit.
#include "engine/assets/Asset.h"  // the inline Address() only; nothing of the asset layer is linked
#include "engine/platform/Log.h"
#include "engine/storage/Json.h"
#include "engine/storage/Text.h"

#include <charconv>
#include <cmath>

namespace Engine::Json {

namespace {

// Without a precision argument, to_chars gives the fewest digits that read back exactly, whatever
// the locale. Number must keep its own type: 0.1f widened to double would print its long
// expansion. A whole value such as 2.0 becomes "2", which the reader accepts in real fields.
template <class Number>
std::string ShortestText(Number value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars adds no terminating zero, so the length comes from result.ptr.
    return std::string(buffer, result.ptr);
}

// Escapes quotes, backslashes and control characters; bytes from 0x80 up are copied as they are,
// so the text must already be UTF-8.
void AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out.push_back('"');
    for (const char c : text) {
        // Where char is signed, a byte such as 0xC3 is negative and would pass the control
        // character test below.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (u < 0x20) {
                    out += "\\u00";
                    out.push_back(hex[u >> 4]);
                    out.push_back(hex[u & 0x0F]);
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
}

// Appends straight to one string, with a stack of levels deciding commas, keys and error paths.
// Nothing is revised later, so fields must be visited in their final order.
class JsonWriter final : public Archive {
public:
    JsonWriter() {
        // The root is open from the start: callers write its members directly and finish with one
        // EndObject.
        out_ = "{";
        levels_.push_back(Level{false, true, std::string(), 0});
    }

    bool IsLoading() const override { return false; }

    bool Io(std::string_view key, bool& v) override { return Put(key, v ? "true" : "false"); }
    bool Io(std::string_view key, std::int64_t& v) override { return Put(key, ShortestText(v)); }
    bool Io(std::string_view key, std::uint64_t& v) override { return Put(key, ShortestText(v)); }
    bool Io(std::string_view key, double& v) override { return PutReal(key, v); }
    bool Io(std::string_view key, float& v) override { return PutReal(key, v); }

    bool Io(std::string_view key, std::string& v) override {
        if (Text::IsValidUtf8(v)) {
            if (!Open(key))
                return false;
            AppendQuoted(out_, v);
            return true;
        }
        // Reported before Open, which advances the element count that the error path uses. The
        // text is still written, but Failed stays true.
        Fail(key, "text is not UTF-8; the bad bytes are written as U+FFFD");
        if (!Open(key))
            return false;
        // The round trip through UTF-16 puts the replacement characters in.
        AppendQuoted(out_, Text::Utf16LeToUtf8(Text::Utf8ToUtf16Le(v)).value_or(std::string()));
        return true;
    }

    bool BeginObject(std::string_view key) override {
        // Taken before Open for the same reason: the third element must be named "[2]", not "[3]".
        const std::string path = PathOf(key);
        if (!Open(key))
            return false;
        out_.push_back('{');
        levels_.push_back(Level{false, true, path, 0});
        return true;
    }

    void EndObject() override {
        if (levels_.empty() || levels_.back().array)
            return;
        out_.push_back('}');
        // Closing the root empties the stack, and Open refuses everything after that.
        levels_.pop_back();
    }

    bool BeginArray(std::string_view key, std::size_t& size) override {
        (void)size;
        const std::string path = PathOf(key);
        if (!Open(key))
            return false;
        out_.push_back('[');
        levels_.push_back(Level{true, true, path, 0});
        return true;
    }

    void EndArray() override {
        if (levels_.empty() || !levels_.back().array)
            return;
        out_.push_back(']');
        levels_.pop_back();
    }

    bool Has(std::string_view) const override { return true; }

    bool IoObject(std::string_view key, ObjectId&) override {
        // Returns without calling Open, so no key is left without a value.
        Fail(key, "object references are not supported in this document");
        return false;
    }

    bool IoAssetAddress(std::string_view key, std::string& address) override {
        // The reader turns null back into an empty address.
        if (address.empty())
            return Put(key, "null");
        return Io(key, address);
    }

    std::shared_ptr<Asset> ResolveAsset(const std::string&, std::string_view) override { return nullptr; }
    std::string AddressOf(const Asset& asset) const override { return asset.Address(); }

    void Fail(std::string_view key, std::string_view message) override {
        // Never reset, and it does not stop the writing.
        failed_ = true;
        Log::Error("{}: {}", PathOf(key), message);
    }
    bool Failed() const override { return failed_; }

    std::string Text() const {
        // Only logged; the unfinished text is returned all the same.
        if (!levels_.empty())
            Log::Error("JSON writer: the text was taken before the root object was closed");
        return out_;
    }

private:
    struct Level {
        bool array;
        bool first;
        // Used for error messages only, never written out.
        std::string path;
        std::size_t count;  // elements written so far (lists)
    };

    std::string PathOf(std::string_view key) const {
        if (levels_.empty())
            return std::string(key);
        const Level& level = levels_.back();
        if (level.array)
            return level.path + "[" + std::to_string(level.count) + "]";
        if (level.path.empty())
            return std::string(key);
        return level.path + "." + std::string(key);
    }

    // Writes the separator and the key of the next member or element.
    bool Open(std::string_view key) {
        if (levels_.empty()) {
            Log::Error("JSON writer: \"{}\" written after the root object was closed", key);
            return false;
        }
        Level& level = levels_.back();
        if (!level.first)
            out_.push_back(',');
        level.first = false;
        if (level.array) {
            ++level.count;
        } else {
            AppendQuoted(out_, key);
            out_.push_back(':');
        }
        return true;
    }

    // Appends `text` unquoted, so it must already be valid JSON, such as a number or null.
    bool Put(std::string_view key, std::string_view text) {
        if (!Open(key))
            return false;
        out_ += text;
        return true;
    }

    template <class Number>
    bool PutReal(std::string_view key, Number v) {
        // to_chars would give "nan" or "inf" here, which JSON does not allow.
        if (!std::isfinite(v)) {
            Fail(key, "not a finite number; written as 0");
            return Put(key, "0");
        }
        return Put(key, ShortestText(v));
    }

    std::string out_;
    std::vector<Level> levels_;
    bool failed_ = false;
};

}  // namespace

std::unique_ptr<Archive> MakeWriter() {
    return std::make_unique<JsonWriter>();
}

std::string WrittenText(Archive& writer) {
    // An archive that is not this writer gives an empty string.
    if (auto* w = dynamic_cast<JsonWriter*>(&writer))
        return w->Text();
    return std::string();
}

std::string FormatFloat(float value) {
    // The same conversion the writer uses for finite float fields, so both give identical text.
    return ShortestText(value);
}

}  // namespace Engine::Json
