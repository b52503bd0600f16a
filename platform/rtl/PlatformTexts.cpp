/*
 * Fills a text's first "%s" with a value; a text without one comes back unchanged.
 */
#include "PlatformTexts.h"

std::string PlatformText::With(const char* text, const std::string& value)
{
    std::string result(text);
    const std::string::size_type at = result.find("%s");
    if (at != std::string::npos)
        result.replace(at, 2, value);
    return result;
}
