/*
 * Reads written HTML pages by plain string search, not by a parser. Tags cuts each tag whose text
 * starts with a given prefix, from its "<" to the next ">". Attribute takes a double-quoted value
 * out of one tag, and DecodeEntities turns the four entities back into characters. FormFields and
 * ImageSources are built on Tags and Attribute, and FormField on FormFields. The bar readers scan
 * the bar divs directly. Attributes are found only when written as ` name="..."`, with a space
 * before the name and double quotes around the value.
 */
#include "support/page_form.h"

namespace olvex::testing {

namespace {

// The attribute `name="..."` inside the tag text, decoded; nothing when absent.
std::optional<std::string> Attribute(const std::string& tag, const std::string& name) {
  // The leading space keeps a search for `name` from matching inside a longer name such as
  // `xname`. Example: in `<input name="a" value="x&amp;y">`, Attribute(tag, "value") returns
  // "x&y".
  const std::string key = " " + name + "=\"";
  std::size_t at = tag.find(key);
  if (at == std::string::npos) return std::nullopt;
  at += key.size();
  std::size_t end = tag.find('"', at);
  // A value without its closing quote counts as absent.
  if (end == std::string::npos) return std::nullopt;
  return DecodeEntities(tag.substr(at, end - at));
}

// Every tag that begins with `opening`, from "<" to ">" (values hold no raw ">").
std::vector<std::string> Tags(const std::string& page, const std::string& opening) {
  std::vector<std::string> tags;
  // Each search starts one past the last match; a tag with no ">" after it ends the scan.
  for (std::size_t at = page.find(opening); at != std::string::npos;
       at = page.find(opening, at + 1)) {
    std::size_t end = page.find('>', at);
    if (end == std::string::npos) break;
    tags.push_back(page.substr(at, end - at + 1));
  }
  return tags;
}

}  // namespace

std::string DecodeEntities(const std::string& text) {
  static const std::pair<const char*, char> kEntities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}};
  std::string decoded;
  // Scans left to right and decodes each entity once, so "&amp;lt;" becomes "&lt;", not "<". An
  // "&" that starts no known entity is copied as is.
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& [entity, c] : kEntities) {
      // compare() clamps the length at the end of the text, so a short tail such as "&am" does not
      // match.
      if (text.compare(i, std::string(entity).size(), entity) == 0) {
        decoded += c;
        i += std::string(entity).size();
        replaced = true;
        break;
      }
    }
    if (!replaced) decoded += text[i++];
  }
  return decoded;
}

std::vector<std::pair<std::string, std::string>> FormFields(const std::string& page) {
  std::vector<std::pair<std::string, std::string>> fields;
  for (const std::string& tag : Tags(page, "<input ")) {
    std::optional<std::string> name = Attribute(tag, "name");
    // An input without a name is skipped; one without a value posts "". Repeated names are all
    // kept, in page order.
    if (name) fields.emplace_back(*name, Attribute(tag, "value").value_or(""));
  }
  return fields;
}

std::optional<std::string> FormField(const std::string& page, const std::string& name) {
  for (const auto& [fieldName, value] : FormFields(page)) {
    // Returns the first field with that name, as the header promises.
    if (fieldName == name) return value;
  }
  return std::nullopt;
}

std::vector<std::string> BarWidths(const std::string& page) {
  std::vector<std::string> widths;
  for (const std::string& tag : Tags(page, "<div id=\"bar\" style=\"width: ")) {
    // The tag starts with the opening that contains "width: ", so the search finds it; 7 is that
    // text's length.
    std::size_t at = tag.find("width: ") + 7;
    widths.push_back(tag.substr(at, tag.find('%', at) - at));
  }
  return widths;
}

std::vector<std::string> BarLabels(const std::string& page) {
  std::vector<std::string> labels;
  const std::string opening = "<div id=\"bar\"";
  // Matches a bar div whatever attributes follow the id; the label is the text from the tag's ">"
  // to the next "</div>".
  for (std::size_t at = page.find(opening); at != std::string::npos;
       at = page.find(opening, at + 1)) {
    std::size_t start = page.find('>', at) + 1;
    std::size_t end = page.find("</div>", start);
    labels.push_back(DecodeEntities(page.substr(start, end - start)));
  }
  return labels;
}

std::vector<std::string> ImageSources(const std::string& page) {
  std::vector<std::string> sources;
  for (const std::string& tag : Tags(page, "<img ")) {
    // An image without src still adds "", so the list has one entry per `<img` tag.
    sources.push_back(Attribute(tag, "src").value_or(""));
  }
  return sources;
}

}  // namespace olvex::testing
