/// Password digests: passwords travel and are stored only as these 32 lower-case hexadecimal characters.
#pragma once

#include <string>

/// The hexadecimal MD5 of the text's bytes up to its terminating NUL.
std::string _MD5(const char* text);  // NOLINT(bugprone-reserved-identifier): the name callers know it by
/// The salted login digest: MD5(MD5(first salt + MD5(password)) + second salt), each step on hexadecimal text.
std::string ComplexMD5(const char* password);
/// out := the hexadecimal MD5 of the text; the plain digest of a second password.
void GetDiyMd5(std::string& out, const char* text);
