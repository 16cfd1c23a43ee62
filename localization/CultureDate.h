// Dates as the device culture writes them: the general date-and-time text form (short date,
// time with seconds), for the few preferences that keep a date. Times are local wall-clock
// milliseconds since 1970, as the platform clock hands them out.
#pragma once
#include <optional>
#include <stdexcept>
#include <string>

namespace Localization {

// A stored date that does not read as one in the culture.
class FormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string FormatGeneralDate(long long localMillis, const std::string& culture);
// The whole text must read as a date; nothing when it does not.
std::optional<long long> TryParseGeneralDate(const std::string& text, const std::string& culture);
// The same, raising FormatException when it does not.
long long ParseGeneralDate(const std::string& text, const std::string& culture);
// A day of the year as the culture writes it short, month and day only: "Jan 2", "2. Jan.",
// "1月2日". month is 1 to 12; a day the calendar does not have comes out as the culture writes it
// after rolling over.
std::string FormatMonthDay(int year, int month, int day, const std::string& culture);
// Loads the culture's calendar data ahead of its first date (a start-up thread does this while the
// window opens). Any thread may call it.
void PrepareGeneralDate(const std::string& culture);

}  // namespace Localization
