/// The list of accounts remembered on this device: account name to its stored credential, kept in memory and in
/// "account.json" in the writable directory. The credential is the account's salted login digest, never the
/// typed password. The file is replaced whole through a temporary file, or not at all, and only its owner may
/// read it. File form: {"account": [{"username": NAME, "passward": DIGEST}, ...]}; an empty list is an empty file.
#pragma once

#include <map>
#include <string>

#include "engine/base/object.h"

class CJsonUnit : public engine::Object {
public:
    static constexpr const char* kFileName = "account.json";

    /// A list read from the file, handed to the frame pool.
    static CJsonUnit* create();

    CJsonUnit();
    /// Nothing further: the constructor has read the file.
    bool init() { return true; }

    /// Adds what the file holds; an element without a text "username" and a text "passward" is skipped.
    void ReadAccountInfoIntoList();
    /// Inserts or replaces in memory only.
    void AddAccountInfo(const std::string& account, const std::string& credential);
    /// Replaces an existing entry and rewrites the file; false, and nothing written, when the name is absent.
    bool UpdateValueByKey(const std::string& account, const std::string& credential);
    /// Removes the entry, if any, and rewrites the file (empty once the last entry is gone).
    void RemoveAccountInfoByKey(const std::string& account);
    /// Empties the list and the file.
    void RemoveAllAcountInfo();
    /// The stored credential, or "" when the name is absent.
    std::string GetAccListValueByKey(const std::string& account) const;

    /// The file's text for the list, entries in name order; "" for an empty list.
    std::string MakeJsonBuffer() const;
    /// Writes the list to the file when it is not empty; false when the write failed.
    bool MakeJosnFile() const;
    /// Replaces the file with `text`; false when the write failed.
    bool MakeJsonFileByBuffer(const std::string& text) const;

    const std::map<std::string, std::string>& Accounts() const { return accounts_; }

private:
    static std::string FilePath();
    bool Rewrite() const;

    std::map<std::string, std::string> accounts_;
};
