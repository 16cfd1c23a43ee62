// Where a level lives, built from its pack name and number (counted from 1, no leading zeros).
#pragma once
#include <string>
#include <vector>

// The shipped text resource: "Levels/easy/Level_easy_12".
std::string levelResourcePath(const std::string& pack, int number);
// The file an editor level is written to in the data folder, and the shipped file's name on disk:
// "Level_easy_12.json".
std::string levelFileName(const std::string& pack, int number);
// "<assets>/Levels/<pack>/Level_<pack>_<n>.json" for n = 1, 2, ... while the file exists.
std::vector<std::string> packLevelPaths(const std::string& assetsDir, const std::string& pack);
