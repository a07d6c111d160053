// Reading a written page as a browser would: the fields its form posts, and the bars and
// images it draws. Attribute values are decoded from the four entities the pages write.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace olvex::testing {

// Each <input> that has a name, in page order, with its value as the browser posts it.
std::vector<std::pair<std::string, std::string>> FormFields(const std::string& page);
// The value of the first field named `name`, or nothing.
std::optional<std::string> FormField(const std::string& page, const std::string& name);
// The width text of every bar (what stands between "width: " and the "%"), in page order.
std::vector<std::string> BarWidths(const std::string& page);
// The text inside every bar, in page order, entities decoded.
std::vector<std::string> BarLabels(const std::string& page);
// The src of every <img>, in page order.
std::vector<std::string> ImageSources(const std::string& page);
// Text with &amp; &lt; &gt; &quot; turned back into characters.
std::string DecodeEntities(const std::string& text);

}  // namespace olvex::testing
