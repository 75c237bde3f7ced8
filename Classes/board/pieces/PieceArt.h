// PieceArt: what the pieces need of the element table, the framework's animation players and
// named particle groups, and the sound player, in one place so that the piece classes read as
// rules. Everything here is a thin call into those services.
//
// Depends on: quill::RunDataManager / quill::Element (element records), qc::AnimationPlayer,
// qc::ExtendParticleDataManager, engine (nodes, actions, audio).
#pragma once

#include "quillCore/AnimationID.h"

#include <functional>
#include <string>

namespace engine {
class Node;
}
namespace quill {
class Element;
}

namespace PieceArt {

// The element record of a kind, null when the table has none.
const quill::Element* elementOf(int kind);
// Where elementOf looks: the run-data element table unless a lookup is set. Test hook: tests set
// their own records; an empty function restores the table.
using ElementLookup = std::function<const quill::Element*(int kind)>;
void setElementLookup(ElementLookup lookup);
const quill::Element* defaultElementOf(int kind);

// Fields of an element record (an empty name or an empty reference when there is none). The
// names are the record's own: valid while the element table stands.
const std::string& imageName(const quill::Element* e);
qc::AnimationID idleAnimation(const quill::Element* e);
qc::AnimationID deathAnimation(const quill::Element* e);
qc::AnimationID appearAnimation(const quill::Element* e);
qc::AnimationID pathFindingAnimation(const quill::Element* e);
const std::string& deathSound(const quill::Element* e);
const std::string& deathParticle(const quill::Element* e);

// An animation player (qc::AnimationPlayer) for `id` (null for the empty reference), or for
// animation `number` of the named animation set (null for an empty name). A reference the
// catalogue lacks still gives a player that shows nothing and ends like one. Auto-released; the
// caller adds it to a node.
engine::Node* createAnimation(const qc::AnimationID& id);
engine::Node* createAnimation(const std::string& setName, int number);
// Plays once; `onEnd` (may be empty) runs when the play ends.
void playOnce(engine::Node* player, const std::function<void()>& onEnd);
void playLoop(engine::Node* player);

// A named particle group from the packed particle data; it removes itself when it has finished.
// Null for an empty name or one the particle data does not hold.
engine::Node* createParticleGroup(const std::string& name);

void playSound(const std::string& file);

// Whether anybody looks at the board (engine::Director::isWatched; the simulator says nobody
// does). An effect that only shows something, draws no random number and changes nothing play
// reads (a score number, a cell's flash, the swap's star) is left out while nobody looks.
bool isWatched();

} // namespace PieceArt
