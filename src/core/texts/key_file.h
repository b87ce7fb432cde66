/// The one format of the text tables and of the configuration file: the root element's children are the
/// entries; an entry's key is its element name and its value is its first attribute's value, whatever that
/// attribute is called. The element's text is never read, an entry without attributes reads as empty, and a
/// later duplicate wins. Entities are expanded and whitespace inside values stays as written.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

/// Key to text, as read from one key file.
using KeyTexts = std::map<std::string, std::string>;

/// What every table answers for a key that it does not hold.
inline constexpr std::string_view kUnknownText = "unknown string";

/// Adds the entries of an XML document to `into`; the number of entries read, or nothing (and `into`
/// unchanged) when the document does not parse. `origin` names the document in the log.
std::optional<std::size_t> parseKeyFile(std::string_view xml, KeyTexts& into, std::string_view origin);

/// Resolves the name through the asset search path and reads that file like parseKeyFile. A missing or
/// unparsable file is logged once per name, since the tables try again on every lookup.
std::optional<std::size_t> readKeyFile(std::string_view name, KeyTexts& into);

/// The text of the key, or kUnknownText.
std::string lookupText(const KeyTexts& texts, const std::string& key);
