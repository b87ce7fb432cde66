#!/usr/bin/env python3
"""Writes the C++ header of the codec constants and digest salts from config/wire_constants.json."""
import json
import sys


def byte_list(hex_text):
    return ", ".join(f"0x{b:02x}" for b in bytes.fromhex(hex_text))


def main(source, target):
    with open(source, encoding="utf-8") as f:
        c = json.load(f)
    table = c["scramble_table"]
    if len(table) != 256 or any(len(bytes.fromhex(row)) != 32 for row in table):
        sys.exit(f"{source}: the scramble table needs 256 rows of 32 bytes")
    for key in ("key_piece_a", "key_piece_b"):
        if len(bytes.fromhex(c[key])) != 16:
            sys.exit(f"{source}: {key} needs 16 bytes")
    if len(c["rotations"]) != 3:
        sys.exit(f"{source}: rotations needs three amounts")
    rows = ",\n".join(f"    {{{byte_list(row)}}}" for row in table)
    text = f"""// Generated from config/wire_constants.json by cmake/wire_constants.py; edit the JSON, not this file.
#pragma once

#include <cstdint>

namespace wire_constants {{

inline constexpr std::uint8_t kKeyPieceA[16] = {{{byte_list(c["key_piece_a"])}}};
inline constexpr std::uint8_t kKeyPieceB[16] = {{{byte_list(c["key_piece_b"])}}};
inline constexpr std::uint8_t kKeyAddA = {int(c["key_add_a"])};
inline constexpr std::uint8_t kKeyAddB = {int(c["key_add_b"])};
inline constexpr int kRowKeyIndex = {int(c["row_key_index"])};
inline constexpr int kCheckKeyIndex = {int(c["check_key_index"])};
inline constexpr std::uint16_t kCheckValue = {int(c["check_value"])};
inline constexpr std::uint8_t kSumFactor = {int(c["sum_factor"])};
inline constexpr int kRotations[3] = {{{", ".join(str(int(r)) for r in c["rotations"])}}};
inline constexpr char kSalt1[] = "{c["salt_1"]}";
inline constexpr char kSalt2[] = "{c["salt_2"]}";
inline constexpr std::uint8_t kScrambleTable[256][32] = {{
{rows}}};

}}  // namespace wire_constants
"""
    with open(target, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
