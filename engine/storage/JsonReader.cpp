// The reading side of the JSON archive: walks a parsed document along the Fields lists that visit it.
#include "engine/storage/Json.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <unordered_set>

namespace Engine::Json {

namespace {

// Integers stay exact in 64 bits; members keep their order. Numbers with a fraction are read as doubles for
// double fields, and once more straight from their text as floats for float fields: narrowing the double
// would round twice, which turns 7.038531e-26 into the neighbouring float.
using Document = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                      std::uint64_t, double>;
using FloatDocument = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                           std::int64_t, std::uint64_t, float>;
using FloatValues = std::unordered_map<const Document*, float>;

// Walks the two parses of one text side by side and notes the float reading of every fractional number.
void CollectFloats(const Document& d, const FloatDocument& f, FloatValues& out) {
    // Only numbers written with a fraction or exponent get an entry; whole numbers are converted
    // from their exact 64-bit value in the float overload of Io.
    if (d.is_number_float() && f.is_number_float()) {
        // Keyed by the node's address, so the document must not move or change while the map is in
        // use.
        out[&d] = f.get<float>();
    } else if ((d.is_object() && f.is_object()) || (d.is_array() && f.is_array())) {
        auto fi = f.begin();
        // Both trees come from the same text and keep its member order, so stepping the iterators
        // together pairs equal nodes. A float tree that was refused is neither object nor array,
        // which ends the walk at the root and leaves the map empty.
        for (auto di = d.begin(); di != d.end() && fi != f.end(); ++di, ++fi)
            CollectFloats(*di, *fi, out);
    }
}

std::string ParseMessage(const std::exception& e) {
    // Drops the library's "[json.exception.parse_error.101] " prefix.
    std::string text = e.what();
    // Text without a leading bracketed tag passes through whole.
    if (auto close = text.find("] "); !text.empty() && text.front() == '[' && close != std::string::npos) {
        text.erase(0, close + 2);
    }
    return text;
}

// Keeps a stack of frames, one per open object or list, with the root frame pushed at
// construction. Every read goes through Take on the innermost frame. A missing key returns false
// silently; a value of the wrong kind returns false and records an error. Either way the caller's
// variable keeps its value.
class JsonReader final : public Archive {
public:
    JsonReader(Document document, const FloatDocument& floats, const ReadOptions& options)
        : document_(std::move(document)), options_(options) {
        // Runs on the member, after the move: collecting from the parameter would record the
        // address of a root that is about to be left behind.
        CollectFloats(document_, floats, floats_);
        // Starting from keyPath puts the document's place in its file before every path, so
        // "objects[2]" and the key "name" give "objects[2].name".
        frames_.push_back(Frame{&document_, options_.keyPath, {}, 0, false});
    }

    bool IsLoading() const override { return true; }

    bool Io(std::string_view key, bool& v) override {
        const Document* node = Take(key);
        if (!node)
            return false;
        if (!node->is_boolean())
            return Wrong(key, "expected true or false");
        v = node->get<bool>();
        return true;
    }

    bool Io(std::string_view key, std::int64_t& v) override {
        const Document* node = Take(key);
        if (!node)
            return false;
        // The parser stores non-negative whole numbers as unsigned, so this branch takes 5 and the
        // next one takes -5. It has to come first because is_number_integer is also true for
        // unsigned values.
        if (node->is_number_unsigned()) {
            const auto u = node->get<std::uint64_t>();
            // 9223372036854775807 still fits; one more would turn negative in the cast below.
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                return Wrong(key, "number out of range");
            }
            v = static_cast<std::int64_t>(u);
            return true;
        }
        if (node->is_number_integer()) {
            v = node->get<std::int64_t>();
            return true;
        }
        // 1.0 counts as a fractional number and is refused here, as is a whole number too large
        // for 64 bits, which the parser keeps as a double.
        return Wrong(key, node->is_number() ? "expected a whole number" : "expected a number");
    }

    bool Io(std::string_view key, std::uint64_t& v) override {
        const Document* node = Take(key);
        if (!node)
            return false;
        if (node->is_number_unsigned()) {
            v = node->get<std::uint64_t>();
            return true;
        }
        if (node->is_number_integer())
            return Wrong(key, "number out of range");  // negative
        return Wrong(key, node->is_number() ? "expected a whole number" : "expected a number");
    }

    bool Io(std::string_view key, double& v) override {
        const Document* node = Take(key);
        if (!node)
            return false;
        if (!node->is_number())
            return Wrong(key, "expected a number");
        const double d = node->get<double>();
        if (!std::isfinite(d))
            return Wrong(key, "number out of range");
        v = d;
        return true;
    }

    bool Io(std::string_view key, float& v) override {
        const Document* node = Take(key);
        if (!node)
            return false;
        if (!node->is_number())
            return Wrong(key, "expected a number");
        float f = 0;
        if (node->is_number_float()) {
            // The lookup misses when the float parse was refused for the whole text. Narrowing the
            // double then stands in, for every fractional number of that document.
            auto it = floats_.find(node);
            f = it != floats_.end() ? it->second : static_cast<float>(node->get<double>());
        } else if (node->is_number_unsigned()) {
            f = static_cast<float>(node->get<std::uint64_t>());
        } else {
            f = static_cast<float>(node->get<std::int64_t>());
        }
        // A value such as 1e39 fits a double but becomes infinity as a float, and is reported
        // instead of stored.
        if (!std::isfinite(f))
            return Wrong(key, "number out of range");
        v = f;
        return true;
    }

    bool Io(std::string_view key, std::string& v) override {
        const Document* node = Take(key);
        if (!node)
            return false;
        if (!node->is_string())
            return Wrong(key, "expected a text");
        v = node->get<std::string>();
        return true;
    }

    // Opens a frame only when it returns true. EndObject must be called only then, since after a
    // false return it would close the enclosing object instead.
    bool BeginObject(std::string_view key) override {
        const Document* node = Take(key);
        if (!node)
            return false;
        if (!node->is_object())
            return Wrong(key, "expected an object");
        // LastPath is evaluated before the push, while the parent is still the innermost frame.
        frames_.push_back(Frame{node, LastPath(key), {}, 0, false});
        return true;
    }

    void EndObject() override {
        if (frames_.empty() || !frames_.back().node->is_object()) {
            return;  // unbalanced call; the document is closed already
        }
        const Frame& frame = frames_.back();
        // Unknown keys can be told only at the end, once every field has had its turn. Has and
        // IsArray do not mark a member as visited, so one that was merely probed is still
        // reported; one of the wrong type was taken and gets just its type error.
        if (options_.rejectUnknownKeys && !frame.skipRest) {
            for (const auto& [name, value] : frame.node->items()) {
                if (!frame.visited.contains(name)) {
                    (void)value;
                    Report(Join(frame.path, name), "unknown key");
                }
            }
        }
        // Popping the root leaves the stack empty, after which Peek and Take find nothing and
        // reads return false.
        frames_.pop_back();
    }

    bool BeginArray(std::string_view key, std::size_t& size) override {
        const Document* node = Take(key);
        if (!node)
            return false;
        if (!node->is_array())
            return Wrong(key, "expected a list");
        // The size is set only on success. Elements are then taken in order by the following
        // calls, and any left unread are not reported.
        size = node->size();
        frames_.push_back(Frame{node, LastPath(key), {}, 0, false});
        return true;
    }

    void EndArray() override {
        // The root is always an object, so a list frame is never the last one on the stack.
        if (frames_.size() > 1 && frames_.back().node->is_array())
            frames_.pop_back();
    }

    bool Has(std::string_view key) const override { return Peek(key) != nullptr; }
    bool IsArray(std::string_view key) const override {
        const Document* node = Peek(key);
        return node && node->is_array();
    }

    bool IoObject(std::string_view key, ObjectId& id) override { return IoObjectOf(key, id, nullptr); }

    bool IoObjectOf(std::string_view key, ObjectId& id, bool (*isType)(const Object&)) override {
        const Document* node = Take(key);
        if (!node)
            return false;
        // Null or empty text clears the reference and counts as read, whereas a missing key
        // returned above and left the old id in place.
        if (node->is_null() || (node->is_string() && node->get_ref<const std::string&>().empty())) {
            id = {};
            return true;
        }
        if (!node->is_string())
            return Wrong(key, "expected an object path");
        if (!options_.findObject)
            return Wrong(key, "object references are not supported in this document");
        std::string error;
        const ObjectId found = options_.findObject(node->get_ref<const std::string&>(), isType, error);
        if (!found)
            return Wrong(key, error.empty() ? "no such object" : error);
        id = found;
        return true;
    }

    bool IoAssetAddress(std::string_view key, std::string& address) override {
        // An inline object is left for the caller to read in place.
        const Document* node = Peek(key);
        // Checked with Peek so that on false nothing is consumed: the member stays unvisited and a
        // list stays at the same element, ready for BeginObject with the same key.
        if (!node || !(node->is_string() || node->is_null()))
            return false;
        Take(key);
        // Remembered because ResolveAsset is given no key. It must come after Take, which moves a
        // list past the element that LastPath names.
        lastAssetPath_ = LastPath(key);
        address = node->is_string() ? node->get<std::string>() : std::string();
        return true;
    }

    // Reports at the place of the address read last, so it should follow its IoAssetAddress call
    // before another address is read.
    std::shared_ptr<Asset> ResolveAsset(const std::string& address, std::string_view expectedType) override {
        if (!options_.assets) {
            Report(lastAssetPath_, "asset references are not supported in this document");
            return nullptr;
        }
        std::string error;
        auto asset = options_.assets->Resolve(address, expectedType, error);
        if (!asset)
            Report(lastAssetPath_, error.empty() ? "cannot load \"" + address + "\"" : error);
        return asset;
    }

    std::string AddressOf(const Asset&) const override { return std::string(); }  // writing only

    void Fail(std::string_view key, std::string_view message) override { Report(LastPath(key), message); }
    bool Failed() const override { return !errors_.empty(); }

    void SkipRemaining() override {
        // Affects the innermost object only; its parents still report their own unknown keys.
        if (!frames_.empty())
            frames_.back().skipRest = true;
    }

    std::string InlineAssetName(std::string_view key) const override {
        // The inline object has not been taken yet, hence NextPath. With asset name "Car" and two
        // elements of "parts" already read, the result is "Car.parts[2]", provided keyPath is
        // empty.
        const std::string path = NextPath(key);
        return options_.assetName.empty() ? path : options_.assetName + "." + path;
    }

    std::vector<std::string> Errors() const { return errors_; }

private:
    struct Frame {
        // Points into document_, which owns the node.
        const Document* node;
        std::string path;
        std::unordered_set<std::string> visited;  // object members some field asked for
        std::size_t next;                         // array: the element the next call takes
        bool skipRest;
    };

    static std::string Join(const std::string& path, std::string_view key) {
        if (path.empty())
            return std::string(key);
        if (key.empty())
            return path;
        return path + "." + std::string(key);
    }
    static std::string Index(const std::string& path, std::size_t i) {
        return path + "[" + std::to_string(i) + "]";
    }

    // The member or element a call with `key` reads, without taking it.
    const Document* Peek(std::string_view key) const {
        if (frames_.empty())
            return nullptr;
        const Frame& frame = frames_.back();
        // In a list the key is ignored and position alone decides; past the last element the
        // result is null.
        if (frame.node->is_array()) {
            return frame.next < frame.node->size() ? &(*frame.node)[frame.next] : nullptr;
        }
        auto it = frame.node->find(key);
        return it == frame.node->end() ? nullptr : &*it;
    }

    // Takes it: marks the member as read, or moves past the element.
    const Document* Take(std::string_view key) {
        const Document* node = Peek(key);
        if (frames_.empty())
            return nullptr;
        Frame& frame = frames_.back();
        if (frame.node->is_array()) {
            if (node)
                ++frame.next;
        } else {
            // Marked even when the member is absent, which is harmless because EndObject looks
            // only at members that exist.
            frame.visited.emplace(key);
        }
        return node;
    }

    // Path of the member just taken (in a list: the element before `next`).
    std::string LastPath(std::string_view key) const {
        if (frames_.empty())
            return std::string(key);  // the root is closed already
        const Frame& frame = frames_.back();
        // After the first element is taken `next` is 1, giving "[0]". The zero case covers a Fail
        // call before any element was read, where subtracting would wrap around.
        if (frame.node->is_array())
            return Index(frame.path, frame.next == 0 ? 0 : frame.next - 1);
        return Join(frame.path, key);
    }
    // Path of the member the next call reads.
    std::string NextPath(std::string_view key) const {
        if (frames_.empty())
            return std::string(key);
        const Frame& frame = frames_.back();
        if (frame.node->is_array())
            return Index(frame.path, frame.next);
        return Join(frame.path, key);
    }

    // Returns false so that a reading method can report and leave in one statement. Call it only
    // after Take, as it uses LastPath.
    bool Wrong(std::string_view key, std::string_view message) {
        Report(LastPath(key), message);
        return false;
    }

    // Builds lines like "car.json: wheels[1].radius: expected a number", dropping the name or path
    // when empty. Any line recorded here makes Failed true for the rest of the read.
    void Report(const std::string& path, std::string_view message) {
        std::string line = options_.documentName;
        if (!path.empty())
            line += (line.empty() ? "" : ": ") + path;
        line += (line.empty() ? "" : ": ") + std::string(message);
        errors_.push_back(std::move(line));
    }

    Document document_;
    FloatValues floats_;
    ReadOptions options_;
    std::vector<Frame> frames_;
    std::vector<std::string> errors_;
    std::string lastAssetPath_;
};

}  // namespace

std::unique_ptr<Archive> MakeReader(std::string_view text, const ReadOptions& options, std::string& error) {
    Document document;
    FloatDocument floats;
    const std::string prefix = options.documentName.empty() ? std::string() : options.documentName + ": ";
    try {
        // Throws on malformed text, while the float parse after it is told not to throw. So only a
        // failure here makes the text count as bad JSON.
        document = Document::parse(text.begin(), text.end());
        // Refused when a number is beyond the float range; the float fields are then read from the doubles.
        floats = FloatDocument::parse(text.begin(), text.end(), nullptr, false);
    } catch (const std::exception& e) {
        error = prefix + ParseMessage(e);
        return nullptr;
    }
    // The reader's root frame has to be an object, so valid JSON such as [1, 2] is refused too.
    if (!document.is_object()) {
        error = prefix + "expected an object";
        return nullptr;
    }
    // The float tree is needed only during construction. The reader owns its document and a copy
    // of the options, so `text` may go away afterwards.
    return std::make_unique<JsonReader>(std::move(document), floats, options);
}

std::vector<std::string> ReaderErrors(Archive& reader) {
    // An archive of another kind, such as a writer, gives an empty list.
    if (auto* r = dynamic_cast<JsonReader*>(&reader))
        return r->Errors();
    return {};
}

}  // namespace Engine::Json
