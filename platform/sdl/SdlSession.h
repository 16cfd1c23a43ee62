// SDL start-up shared by both backends: each backend holds a session for the subsystems it uses,
// and SDL's own reference counts shut them down with the last one.
#pragma once
#include <SDL.h>

namespace plat {

class SdlSession {
 public:
  explicit SdlSession(Uint32 subsystems);
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  bool ok() const { return ok_; }

 private:
  Uint32 subsystems_;
  bool ok_ = false;
};

}  // namespace plat
