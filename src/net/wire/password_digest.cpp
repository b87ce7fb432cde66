#include "net/wire/password_digest.h"

#include <cstring>

#include "net/wire/md5.h"
#include "net/wire/wire_constants.h"

std::string _MD5(const char* text) {
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, text, std::strlen(text));
    std::uint8_t digest[16];
    MD5Final(digest, &context);
    return Md5HexText(digest);
}

std::string ComplexMD5(const char* password) {
    const std::string first = _MD5(password);
    const std::string second = _MD5((wire_constants::kSalt1 + first).c_str());
    return _MD5((second + wire_constants::kSalt2).c_str());
}

void GetDiyMd5(std::string& out, const char* text) {
    MD5 md5;
    md5.reset();
    md5.update(text, std::strlen(text));
    md5.final();
    out = md5.toString();
}
