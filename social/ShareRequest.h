// What a share hands to the chooser: a send of plain text with a subject, under a title.
#pragma once
#include <string>

namespace FenwrightSocial {

struct ShareRequest {
  std::string action;    // "send"
  std::string mimeType;  // "text/plain"
  std::string subject;
  std::string text;
  std::string chooserTitle;
  // The face the chooser draws its title in when the title is a translation (a script the
  // chooser's own Latin face lacks); empty keeps the chooser's face.
  std::string titleFont;
};

}  // namespace FenwrightSocial
