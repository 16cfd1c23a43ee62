// How long a WAV file plays, read from its header alone: the headless backend needs a clip's
// length (so a one-shot ends when it would have) but never its samples.
#pragma once
#include <string>

namespace plat {

// The file's playing time in seconds, or false with the reason in error. PCM and float data are
// measured by the data chunk (cut to what the file holds); compressed data by its fact chunk.
bool wavSeconds(const std::string& file, double& seconds, std::string& error);

}  // namespace plat
