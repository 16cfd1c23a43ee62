// Background work of the solver's callers (the editor's proof, the next-slide search, levels made
// on the device): on a thread of its own where the build has threads, else right here.
#pragma once
#include <functional>
#include <thread>

namespace solver {

// Starts job on worker; true when no thread could be made and job already ran on this thread
// (a page without shared memory): one long frame is better than no answer.
bool startOrRunHere(std::thread& worker, const std::function<void()>& job);

}  // namespace solver
