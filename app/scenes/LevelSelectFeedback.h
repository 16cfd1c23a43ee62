// The level grid's answers to a player: the next level to play is ringed and scrolled into view,
// and a tap on a locked level shakes it, knocks and says it is locked.
#pragma once

namespace eng {
class GameObject;
}

// On the level template, before the grid copies it: the locked-level answer.
void addLockedFeedback(eng::GameObject* levelTemplate);
// On the viewport whose ScrollView shows the grid: the mark and the scroll to the next level.
void addNextLevelMark(eng::GameObject* viewport, eng::GameObject* grid);
