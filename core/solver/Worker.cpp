#include "core/solver/Worker.h"

#include <system_error>

namespace solver {

bool startOrRunHere(std::thread& worker, const std::function<void()>& job) {
  try {
    worker = std::thread(job);
    return false;
  } catch (const std::system_error&) {
    job();
    return true;
  }
}

}  // namespace solver
