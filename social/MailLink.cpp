#include "social/MailLink.h"

#include "engine/World.h"

namespace FenwrightSocial {

std::string EscapeMailText(const std::string& text) {
  // A "+" of the text itself was escaped to %2B before this step, so only blanks are replaced.
  std::string escaped = eng::Application::escapeUrl(text);
  std::string out;
  out.reserve(escaped.size() + 8);
  for (char c : escaped) {
    if (c == '+')
      out += "%20";
    else
      out += c;
  }
  return out;
}

std::string MailLink(const std::string& email, const std::string& subject) {
  return "mailto:" + email + "?subject=" + EscapeMailText(subject);
}

}  // namespace FenwrightSocial
