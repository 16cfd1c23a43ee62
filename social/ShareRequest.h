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
};

}  // namespace FenwrightSocial
