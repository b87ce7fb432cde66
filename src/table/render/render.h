/// The common ground of the tile renderers: the table geometry and the making of one tile sprite from its
/// attributes. A renderer answers, per seat and index, the frame, place, tag and drawing order of a tile; the
/// base answers "nothing" for each. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "table/model/sprite_position.h"
#include "table/model/table_vocabulary.h"
#include "table/render/mahj_attr.h"

class CRender {
public:
    CRender();
    virtual ~CRender();
    CRender(const CRender&) = delete;
    CRender& operator=(const CRender&) = delete;

    virtual engine::Sprite* RenderOne(int seat, int tile) = 0;
    virtual void Render(int seat, const MjTiles& tiles) = 0;
    virtual std::string GetRes(int seat, bool faceUp);
    virtual engine::Vec2 GetPos(int seat, int index);
    virtual int GetTag(int seat, int index);
    virtual int GetzOrder(int seat, int index);

    /// A sprite of the named frame placed by the attributes, or null (with one log line) when the frame cache
    /// does not hold the name.
    engine::Sprite* CreateMahjong(const STMahjAttr& attr);

    SpritePosition& Position() { return *m_position; }

protected:
    /// A tile body with its face as a child: the face frame of the value, at `facePos` in the body's own
    /// coordinates, turned by `rotation`. Null when the body or the face is missing.
    engine::Sprite* CreateFacedTile(const STMahjAttr& body, int tile, bool small, engine::Vec2 facePos, float rotation);

    std::shared_ptr<SpritePosition> m_position;
};

namespace tile_faces {

inline constexpr int kFirstTile = 1;
inline constexpr int kLastTile = 37;
inline constexpr int kBackTile = 0;

constexpr bool isTile(int tile) {
    return tile >= kFirstTile && tile <= kLastTile;
}
/// Faces of the other seats turn with the seat so they read from that player's side.
float seatRotation(int seat);
std::string faceFrame(int tile);
std::string smallFaceFrame(int tile);

}  // namespace tile_faces
