#pragma once
// Records to and from JSON text through their Fields list. Writing is compact, in declaration order, with
// enums as integers and floats in their shortest exact form. NaN and infinities are never written: such a
// number is written as 0 and logged as an error naming the key, so one bad value cannot cost a whole save.
// Text that is not UTF-8 is written with U+FFFD in place of the bad bytes, also with an error.
// Content is read strictly (an unknown key is an error naming file and key); save records leniently
// (unknown keys ignored, missing keys keep the value the record had before reading).

#include "engine/storage/Archive.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

namespace Json {

struct ReadOptions {
    std::string documentName;  // named in every error: a file path or an address
    bool rejectUnknownKeys = false;
    AssetResolver* assets = nullptr;  // needed when the record references assets
    std::string assetName;  // the document's asset name: inline assets are named "<assetName>.<key>"
    // Where the document sits inside its file ("objects[2].components[0]"): put before every key in errors.
    std::string keyPath;
    // Turns an object path of the document ("Car/Body/Wheel_FL") into the object, or the component of it,
    // that `isType` accepts (null: any object); none with `error` set when there is none. Documents without
    // it cannot hold object references.
    std::function<ObjectId(std::string_view path, bool (*isType)(const Object&), std::string& error)>
        findObject;
};

struct ReadResult {
    bool ok = true;
    std::vector<std::string> errors;  // "file: key.path: what is wrong"
    explicit operator bool() const { return ok; }
    std::string FirstError() const { return errors.empty() ? std::string() : errors.front(); }
};

// The archive over a parsed document; nullptr with `error` set when the text is not JSON.
std::unique_ptr<Archive> MakeReader(std::string_view text, const ReadOptions& options, std::string& error);
std::unique_ptr<Archive> MakeWriter();
// The text written so far by a writer made with MakeWriter (one root object).
std::string WrittenText(Archive& writer);
// Errors collected by a reader.
std::vector<std::string> ReaderErrors(Archive& reader);

template <class T>
ReadResult Read(std::string_view text, T& record, const ReadOptions& options = {}) {
    ReadResult result;
    std::string error;
    auto reader = MakeReader(text, options, error);
    if (!reader) {
        result.ok = false;
        result.errors.push_back(error);
        return result;
    }
    SerializeFields(*reader, record);
    reader->EndObject();  // closes the root and reports its unknown keys
    result.errors = ReaderErrors(*reader);
    result.ok = result.errors.empty();
    return result;
}

template <class T>
std::string Write(T& record) {
    auto writer = MakeWriter();
    SerializeFields(*writer, record);
    writer->EndObject();
    return WrittenText(*writer);
}

// The shortest decimal text that reads back as exactly this float ("0.1", not "0.10000000149011612").
std::string FormatFloat(float value);

}  // namespace Json
}  // namespace Engine
