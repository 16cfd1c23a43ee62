/*
 * Turns the script text into a list of commands in the order they were written. Each line loses
 * its comment and outer blanks and is split into words; the first word picks a branch that checks
 * the word count and fills one ScriptCommand. A word meant as a number must be a number to its
 * last character. The first bad line ends the parse through the fail lambda, so the caller gets
 * the whole list or none of it.
 */
#include "app/InputScript.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace {

// The same blanks the word split (operator>>, isspace in the C locale) skips: a line the trim
// kept must hold at least one word.
constexpr const char* kBlanks = " \t\r\n\v\f";

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(kBlanks);
  // A line of blanks alone has no first character to keep, and the empty result is what makes the
  // parser skip it.
  if (b == std::string::npos) return "";
  const auto e = s.find_last_not_of(kBlanks);
  return s.substr(b, e - b + 1);
}

// A "#" starts a comment at the start of a line or after a blank, so "shot#1.png" stays a name.
std::string withoutComment(const std::string& line) {
  // The cut comes before the trim, so "wait 5 # settle" becomes "wait 5 " here and "wait 5" after
  // it.
  for (std::size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  return line;
}

bool toFloat(const std::string& s, float& out) {
  try {
    // stof stops at the first character it can't use, so the count shows leftovers: "12px" reads
    // 12 with used 2 of 4 and is refused. It also accepts "nan" and "inf", which isfinite turns
    // down. Text that is no number, or one too large, makes it throw, hence the catch.
    std::size_t used = 0;
    out = std::stof(s, &used);
    return used == s.size() && std::isfinite(out);
  } catch (const std::exception&) {
    return false;
  }
}

bool toInt(const std::string& s, long long& out) {
  // from_chars takes neither a leading '+' nor blanks, and reports a number too big for long long
  // in ec instead of wrapping it.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

}  // namespace

std::optional<std::vector<ScriptCommand>> parseInputScript(const std::string& text, std::string& error) {
  std::vector<ScriptCommand> out;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    // Counted before empty lines are skipped, so the number in an error matches the line in the
    // file.
    ++lineNo;
    const std::string line = trim(withoutComment(raw));
    if (line.empty()) continue;
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string t; words >> t;) w.push_back(t);
    const std::string& name = w[0];
    // The text after the command word with its inner blanks kept: "click Level 1" gives "Level 1",
    // which w holds only as two words. The trim above left no blank in front, so the command word
    // starts at 0 and its length is the right place to cut.
    const std::string rest = trim(line.substr(name.size()));
    // Returning nullopt from here lets a branch set the error and leave in one statement; it
    // converts to the parser's own return type.
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(lineNo) + ": " + why;
      return std::nullopt;
    };
    ScriptCommand c;
    c.line = lineNo;
    if (name == "wait") {
      c.kind = ScriptCommand::Kind::Wait;
      // The word count is tested first in each branch, as reading w[1] on a shorter line would run
      // past the vector.
      if (w.size() != 2 || !toInt(w[1], c.frames) || c.frames < 0) return fail("wait wants a frame count");
    } else if (name == "press" || name == "move") {
      c.kind = name == "press" ? ScriptCommand::Kind::Press : ScriptCommand::Kind::Move;
      if (w.size() != 3 || !toFloat(w[1], c.x) || !toFloat(w[2], c.y)) return fail(name + " wants X Y in pixels");
    } else if (name == "release") {
      c.kind = ScriptCommand::Kind::Release;
      if (w.size() != 1) return fail("release takes nothing");
    } else if (name == "drag-cell") {
      c.kind = ScriptCommand::Kind::DragCell;
      long long cx = 0, cy = 0;
      if (w.size() != 4 || !toInt(w[1], cx) || !toInt(w[2], cy)) return fail("drag-cell wants X Y up|down|left|right");
      // Cells are read as whole numbers, so "1.5" is refused, and then stored in the float pair
      // that pixels use too.
      c.x = static_cast<float>(cx);
      c.y = static_cast<float>(cy);
      if (w[3] == "up")
        c.direction = ScriptCommand::Direction::Up;
      else if (w[3] == "down")
        c.direction = ScriptCommand::Direction::Down;
      else if (w[3] == "left")
        c.direction = ScriptCommand::Direction::Left;
      else if (w[3] == "right")
        c.direction = ScriptCommand::Direction::Right;
      else
        return fail("drag-cell direction must be up, down, left or right, not \"" + w[3] + "\"");
    } else if (name == "tap-cell") {
      c.kind = ScriptCommand::Kind::TapCell;
      long long cx = 0, cy = 0;
      if (w.size() != 3 || !toInt(w[1], cx) || !toInt(w[2], cy)) return fail("tap-cell wants X Y");
      c.x = static_cast<float>(cx);
      c.y = static_cast<float>(cy);
    } else if (name == "click") {
      c.kind = ScriptCommand::Kind::Click;
      if (rest.empty()) return fail("click wants an object name");
      c.text = rest;
    } else if (name == "wait-for") {
      c.kind = ScriptCommand::Kind::WaitFor;
      // The limit in seconds when no third word is given; otherwise toInt overwrites it, and 0 or
      // less is refused.
      c.frames = 30;
      if (w.size() < 2 || w.size() > 3 || (w.size() == 3 && (!toInt(w[2], c.frames) || c.frames < 1)))
        return fail("wait-for wants an object name and, if given, a limit in whole seconds");
      // One word only, unlike click, because the word after it is the limit.
      c.text = w[1];
    } else if (name == "key") {
      c.kind = ScriptCommand::Kind::Key;
      if (w.size() != 2) return fail("key wants one key name");
      std::string keyText = w[1];
      // Takes modifiers off the front one at a time: "Ctrl+Shift+Z" drops "Ctrl", then "Shift",
      // and leaves "Z". A '+' at the very end isn't a separator, so "Ctrl++" leaves "+" as the key
      // name.
      for (std::size_t plus; (plus = keyText.find('+')) != std::string::npos && plus + 1 < keyText.size();) {
        const std::string mod = keyText.substr(0, plus);
        if (mod == "Ctrl")
          c.modifiers |= plat::kModCtrl;
        else if (mod == "Alt")
          c.modifiers |= plat::kModAlt;
        else if (mod == "Shift")
          c.modifiers |= plat::kModShift;
        else
          return fail("unknown modifier \"" + mod + "\" (Ctrl, Alt or Shift)");
        keyText = keyText.substr(plus + 1);
      }
      c.key = plat::keyFromName(keyText);
      if (c.key == plat::Key::Unknown) return fail("unknown key \"" + w[1] + "\"");
    } else if (name == "pad") {
      c.kind = ScriptCommand::Kind::Pad;
      if (w.size() != 2) return fail("pad wants one button name");
      if (!plat::padButtonFromName(w[1], c.pad)) return fail("unknown pad button \"" + w[1] + "\"");
    } else if (name == "wheel") {
      c.kind = ScriptCommand::Kind::Wheel;
      // The notches go in y and x stays 0; fractions and negative numbers pass.
      if (w.size() != 2 || !toFloat(w[1], c.y)) return fail("wheel wants a number of notches");
    } else if (name == "screenshot") {
      c.kind = ScriptCommand::Kind::Screenshot;
      if (rest.empty()) return fail("screenshot wants a file name");
      c.text = rest;
    } else if (name == "resize") {
      c.kind = ScriptCommand::Kind::Resize;
      long long sw = 0, sh = 0;
      // The same limits as the --screen option has in parseSize.
      if (w.size() != 3 || !toInt(w[1], sw) || !toInt(w[2], sh) || sw < 1 || sh < 1 || sw > 16384 || sh > 16384)
        return fail("resize wants a width and a height in pixels, 1 to 16384");
      c.x = static_cast<float>(sw);
      c.y = static_cast<float>(sh);
    } else if (name == "quit") {
      c.kind = ScriptCommand::Kind::Quit;
      if (w.size() != 1) return fail("quit takes nothing");
    } else {
      return fail("unknown command \"" + name + "\"");
    }
    out.push_back(std::move(c));
  }
  // A script of only comments gives an empty list, which is not the same as nullopt. The error
  // text is left as it was.
  return out;
}
