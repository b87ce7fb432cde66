/// The record of every asset that was asked for and could not be had: a picture, a sprite sheet or frame, a
/// layout, a sound, a shader, a particle file, a font, a text key or any other file. Each miss logs one line as
/// before and is also kept, once per kind and name, so that a walk through the screens can tell afterwards
/// whether anything the code names is missing. Safe to call from any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AssetKind { File, Picture, Sheet, Frame, Layout, Sound, Shader, Particles, Font, TextKey };

struct MissingAsset {
    AssetKind kind;
    std::string name;
    bool operator==(const MissingAsset&) const = default;
};

/// Logs `line` as a warning and keeps the miss.
void reportMissingAsset(AssetKind kind, std::string_view name, std::string_view line);

/// Every miss kept since the start or the last clear, in the order they first happened.
std::vector<MissingAsset> missingAssets();
void clearMissingAssets();

/// "picture", "sheet", ... for messages.
std::string_view assetKindName(AssetKind kind);

}  // namespace engine
