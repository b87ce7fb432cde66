#include "hall/legacy_account/json_unit.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/log.h"
#include "engine/io/files.h"

namespace {
constexpr const char* kListMember = "account";
constexpr const char* kNameMember = "username";
// The member name is the file format's own spelling.
constexpr const char* kCredentialMember = "passward";

const rapidjson::Value* textMember(const rapidjson::Value& object, const char* name) {
    auto it = object.FindMember(name);
    if (it == object.MemberEnd() || !it->value.IsString()) return nullptr;
    return &it->value;
}
}  // namespace

CJsonUnit* CJsonUnit::create() {
    auto* unit = engine::make<CJsonUnit>();
    return unit->init() ? unit : nullptr;
}

CJsonUnit::CJsonUnit() {
    ReadAccountInfoIntoList();
}

std::string CJsonUnit::FilePath() {
    return engine::Files::writableDirectory() + kFileName;
}

void CJsonUnit::ReadAccountInfoIntoList() {
    const std::string path = FilePath();
    if (!engine::Files::exists(path)) return;
    const auto text = engine::Files::readText(path);
    if (!text || text->empty()) return;

    rapidjson::Document document;
    document.Parse(text->data(), text->size());
    if (document.HasParseError() || !document.IsObject()) {
        engine::logWarning("{}: not a list of accounts; nothing read", kFileName);
        return;
    }
    auto list = document.FindMember(kListMember);
    if (list == document.MemberEnd() || !list->value.IsArray()) return;
    for (const rapidjson::Value& entry : list->value.GetArray()) {
        if (!entry.IsObject()) continue;
        const rapidjson::Value* name = textMember(entry, kNameMember);
        const rapidjson::Value* credential = textMember(entry, kCredentialMember);
        if (!name || !credential) continue;
        accounts_[std::string(name->GetString(), name->GetStringLength())] =
            std::string(credential->GetString(), credential->GetStringLength());
    }
}

void CJsonUnit::AddAccountInfo(const std::string& account, const std::string& credential) {
    accounts_[account] = credential;
}

bool CJsonUnit::UpdateValueByKey(const std::string& account, const std::string& credential) {
    auto it = accounts_.find(account);
    if (it == accounts_.end()) return false;
    it->second = credential;
    Rewrite();
    return true;
}

void CJsonUnit::RemoveAccountInfoByKey(const std::string& account) {
    accounts_.erase(account);
    Rewrite();
}

void CJsonUnit::RemoveAllAcountInfo() {
    accounts_.clear();
    MakeJsonFileByBuffer({});
}

std::string CJsonUnit::GetAccListValueByKey(const std::string& account) const {
    auto it = accounts_.find(account);
    return it == accounts_.end() ? std::string() : it->second;
}

std::string CJsonUnit::MakeJsonBuffer() const {
    if (accounts_.empty()) return {};
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key(kListMember);
    writer.StartArray();
    for (const auto& [name, credential] : accounts_) {
        writer.StartObject();
        writer.Key(kNameMember);
        writer.String(name.data(), static_cast<rapidjson::SizeType>(name.size()));
        writer.Key(kCredentialMember);
        writer.String(credential.data(), static_cast<rapidjson::SizeType>(credential.size()));
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    return {buffer.GetString(), buffer.GetSize()};
}

bool CJsonUnit::MakeJosnFile() const {
    const std::string text = MakeJsonBuffer();
    return text.empty() || MakeJsonFileByBuffer(text);
}

bool CJsonUnit::MakeJsonFileByBuffer(const std::string& text) const {
    if (!engine::Files::writeAtomically(FilePath(), text, /*ownerOnly=*/true)) {
        engine::logWarning("{}: the list of accounts could not be saved", kFileName);
        return false;
    }
    return true;
}

// A list that became empty must empty the file too, or the removed account would come back on the next read.
bool CJsonUnit::Rewrite() const {
    return accounts_.empty() ? MakeJsonFileByBuffer({}) : MakeJosnFile();
}
