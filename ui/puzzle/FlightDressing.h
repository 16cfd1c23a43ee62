// Readies the board for the fly-off once the ball has finished. Every tile gets its own band of
// drawing orders: on the board the tiles never overlap and share one band (body, pipe, mark), but
// in the flight they swell and cross, and with a shared band every pipe would be drawn over every
// neighbouring body. Lower rows come in front: they fall first and farthest, toward the player.
// The fast-forward button, lit while the ball rolled, goes dark: there is nothing left to hurry.
#pragma once
#include "engine/Object.h"

class GameManager;

class FlightDressing : public eng::Cloneable<FlightDressing> {
 public:
  GameManager* game = nullptr;  // the scene's board controller
  int band = 1;                 // drawing orders each tile's band spans (body, pipe, mark)

 protected:
  void start() override;
  void onDisable() override;

 private:
  void Restack();
};
