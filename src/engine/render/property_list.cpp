/*
 * Parses an XML property list into a tree of PlistValue and answers typed lookups on it.
 * parsePropertyList checks the outer elements and hands the top dictionary to readDict, which
 * calls readValue for each value; readValue calls back into readDict for nested dictionaries and
 * into itself for array items. The first error stops the descent and travels up as false, with its
 * text in one shared string. The typed lookups go through find and fall back to the caller's
 * default. The point and rectangle readers at the end work on plain text and need no tree.
 */
#include "engine/render/property_list.h"

#include <cstdlib>
#include <cstring>

#include <fmt/format.h>
#include <tinyxml2.h>

namespace engine {

PlistValue::PlistValue() = default;
PlistValue::PlistValue(const PlistValue&) = default;
PlistValue::PlistValue(PlistValue&&) noexcept = default;
PlistValue& PlistValue::operator=(const PlistValue&) = default;
PlistValue& PlistValue::operator=(PlistValue&&) noexcept = default;
PlistValue::~PlistValue() = default;

namespace {

bool readValue(const tinyxml2::XMLElement* element, PlistValue& out, std::string& error);

bool readDict(const tinyxml2::XMLElement* element, PlistValue& out, std::string& error) {
    out.kind = PlistValue::Kind::Dict;
    for (const auto* child = element->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
        if (std::strcmp(child->Name(), "key") != 0) {
            error = fmt::format("line {}: <{}> where a <key> belongs", child->GetLineNum(), child->Name());
            return false;
        }
        const auto* value = child->NextSiblingElement();
        if (value == nullptr) {
            error = fmt::format("line {}: key without a value", child->GetLineNum());
            return false;
        }
        PlistValue entry;
        if (!readValue(value, entry, error)) return false;
        // An empty key element has null text, which a std::string cannot be built from, so it
        // becomes the empty key. Repeated keys are all kept.
        out.entries.emplace_back(child->GetText() != nullptr ? child->GetText() : "", std::move(entry));
        // The loop's own step then moves past the value: with key, integer, key, string as
        // children, the loop body runs at the first and third only.
        child = value;
    }
    return true;
}

bool readValue(const tinyxml2::XMLElement* element, PlistValue& out, std::string& error) {
    const std::string_view name = element->Name();
    const char* text = element->GetText();
    if (name == "dict") return readDict(element, out, error);
    if (name == "array") {
        out.kind = PlistValue::Kind::Array;
        for (const auto* item = element->FirstChildElement(); item != nullptr; item = item->NextSiblingElement()) {
            PlistValue value;
            if (!readValue(item, value, error)) return false;
            out.items.push_back(std::move(value));
        }
        return true;
    }
    if (name == "string") {
        out.kind = PlistValue::Kind::String;
        out.text = text != nullptr ? text : "";
        return true;
    }
    if (name == "integer" || name == "real") {
        out.kind = PlistValue::Kind::Number;
        out.text = text != nullptr ? text : "";
        char* end = nullptr;
        // The text must be a number up to its last character: "12" ends on the terminator and
        // passes, "12px" stops at the p and fails. The parsed value is dropped, since the lookups
        // convert the text again.
        std::strtod(out.text.c_str(), &end);
        if (out.text.empty() || *end != '\0') {
            error = fmt::format("line {}: \"{}\" is not a number", element->GetLineNum(), out.text);
            return false;
        }
        return true;
    }
    if (name == "true" || name == "false") {
        out.kind = PlistValue::Kind::Bool;
        out.flag = name == "true";
        return true;
    }
    error = fmt::format("line {}: unknown value <{}>", element->GetLineNum(), name);
    return false;
}

}  // namespace

// Searches in file order, so the first of two equal keys wins. The pointer holds only as long as
// entries is not changed.
const PlistValue* PlistValue::find(std::string_view key) const {
    for (const auto& [name, value] : entries)
        if (name == key) return &value;
    return nullptr;
}

float PlistValue::number(std::string_view key, float fallback) const {
    const PlistValue* value = find(key);
    if (value == nullptr) return fallback;
    if (value->kind == Kind::Bool) return value->flag ? 1.0f : 0.0f;
    if (value->kind != Kind::Number && value->kind != Kind::String) return fallback;
    char* end = nullptr;
    const float parsed = std::strtof(value->text.c_str(), &end);
    // A leading number is enough here, unlike in readValue: a string "12px" yields 12, while "abc"
    // converts nothing and yields the fallback.
    return end == value->text.c_str() ? fallback : parsed;
}

bool PlistValue::boolean(std::string_view key, bool fallback) const {
    const PlistValue* value = find(key);
    if (value == nullptr) return fallback;
    if (value->kind == Kind::Bool) return value->flag;
    // Strings are not interpreted, so a string "true" gives the fallback; a number is true unless
    // it is zero.
    if (value->kind == Kind::Number) return std::strtod(value->text.c_str(), nullptr) != 0;
    return fallback;
}

std::string PlistValue::string(std::string_view key, std::string_view fallback) const {
    const PlistValue* value = find(key);
    // Numbers carry text as well, but asking for one as a string gives the fallback.
    if (value == nullptr || value->kind != Kind::String) return std::string(fallback);
    return value->text;
}

PlistResult parsePropertyList(std::string_view xml) {
    PlistResult result;
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        result.error = fmt::format("line {}: {}", document.ErrorLineNum(), document.ErrorStr());
        return result;
    }
    const auto* plist = document.RootElement();
    if (plist == nullptr || std::strcmp(plist->Name(), "plist") != 0) {
        result.error = "no <plist> element";
        return result;
    }
    const auto* dict = plist->FirstChildElement("dict");
    if (dict == nullptr) {
        result.error = "no <dict> in the <plist>";
        return result;
    }
    // Filled apart from the result, so that a failure halfway leaves result.root empty and only
    // the error set.
    PlistValue root;
    if (!readDict(dict, root, result.error)) return result;
    result.root = std::move(root);
    return result;
}

namespace {

/// Reads the numbers of a brace expression in order, ignoring braces and spaces.
int readNumbers(std::string_view text, float* out, int wanted) {
    int count = 0;
    // strtof needs a terminated string, which a string_view does not promise.
    std::string buffer(text);
    const char* p = buffer.c_str();
    while (*p != '\0' && count < wanted) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
            continue;
        }
        char* end = nullptr;
        out[count] = std::strtof(p, &end);
        if (end == p) return -1;
        ++count;
        p = end;
    }
    // Only closing braces and spaces may follow the last wanted number: "{1,2,3}" read for two
    // numbers stops at the second comma and gives -1.
    while (*p == '}' || *p == ' ')
        ++p;
    return *p == '\0' ? count : -1;
}

}  // namespace

bool parsePlistPoint(std::string_view text, Vec2& out) {
    float v[2];
    // A short text such as "{5}" gives a count of 1 and fails. The output is written only after
    // success, so a failed call leaves it as it was.
    if (readNumbers(text, v, 2) != 2) return false;
    out = {v[0], v[1]};
    return true;
}

bool parsePlistRect(std::string_view text, Rect& out) {
    float v[4];
    if (readNumbers(text, v, 4) != 4) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

}  // namespace engine
