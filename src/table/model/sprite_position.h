/// The anchor positions of the table: each seat's first hand, river and meld tile, multiplier row, effect
/// sprite and enlarged discard, the bao tile, the result panel's first tile and the dealing origin. Every
/// answer is relative to the base point kept in the table state, read afresh by each query, so a moved layout
/// takes effect at once. Seats are client seats 0 to 3. Main thread only.
#pragma once

#include "engine/base/geometry.h"

class SpritePosition {
public:
    /// The first standing tile of a seat's hand, moved on by the seat's meld groups.
    engine::Vec2 getHandFirstCardPosition(int seat, int groups);
    engine::Vec2 getRiverFirstCardPosition(int seat);
    /// A river tile: four rows centred on one line, each two tiles longer than the one before.
    engine::Vec2 getCardInRiver(int seat, int index);
    engine::Vec2 getCPKFirstCardPosition(int seat);
    engine::Vec2 getBeiShuFirstPosition(int seat);
    /// The chow, pong, kong, ready-hand and win effect.
    engine::Vec2 getCPKTHPosition(int seat);
    engine::Vec2 getDisCardStayPosition(int seat);
    engine::Vec2 getBaoPosition();
    engine::Vec2 getFristWinCardPosition();
    engine::Vec2 getFirstWinBeiShuPosition();
    /// Where claimed tiles fold onto the own meld row from; the base point for any n outside 0 to 3.
    engine::Vec2 getCardFlyPosition(int n);
    engine::Vec2 getDealingOri();

    // Faces inside tile bodies, in the body's own coordinates.
    engine::Vec2 getTileInHandCardPosition() const;
    engine::Vec2 getTileInStayCardPosition() const;
    engine::Vec2 getTileInCardPosition(int seat) const;

private:
    engine::Vec2 base();

    engine::Vec2 m_base;
};
