// The solve button's subscription to the ball start, paired with its removal.
#include "core/SolveButton.h"

#include "core/AnimatedSolve.h"
#include "core/GameManager.h"

void SolveButton::start() {
  solveBTN = gameObject().getComponent<eng::UiButton>();
  GameManager::OnBallRolling.add(this, &SolveButton::DisableButton);
}

void SolveButton::onDisable() { GameManager::OnBallRolling.remove(this, &SolveButton::DisableButton); }

void SolveButton::DisableButton() {
  if (auto* animated = gameObject().getComponent<AnimatedSolve>()) animated->MarkOldPlayer();
  if (solveBTN) solveBTN->interactable = false;
}
