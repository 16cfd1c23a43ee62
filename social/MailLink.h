// The feedback mail's address, shared by both rate panels: the text is form-escaped as web forms
// send it, then every "+" (a blank, by then) becomes "%20", since mail programs read a "+" in a
// mailto: subject literally.
#pragma once
#include <string>

namespace FenwrightSocial {

std::string EscapeMailText(const std::string& text);
// "mailto:" + email + "?subject=" + EscapeMailText(subject).
std::string MailLink(const std::string& email, const std::string& subject);

}  // namespace FenwrightSocial
