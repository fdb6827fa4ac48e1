/*
 * Turns XML text into a tree of plain XmlElement values, and such a tree back into text. Parse
 * lets libxml2 build its own document, and Convert copies that node by node, so nothing in the
 * result points into libxml2's memory. While parsing, KeepFirstFault notes the first fatal error,
 * which Parse throws as a BakeError with its line.
 */
#include "bake/sprites/XmlElement.h"

#include "bake/Words.h"

#include <libxml/parser.h>
#include <memory>
#include <mutex>

namespace tov::bake
{

namespace
{

std::string TextOf(const xmlChar* text)
{
    // libxml2 gives null for absent text, and a std::string must not be built from null.
    return text ? reinterpret_cast<const char*>(text) : "";
}

XmlElement Convert(const xmlNode& node, const std::filesystem::path& file)
{
    XmlElement element{.tag = TextOf(node.name), .place = {file, static_cast<int>(xmlGetLineNo(&node))}};
    for (const xmlAttr* attribute = node.properties; attribute; attribute = attribute->next)
    {
        // The prefix goes, whether it was declared or not: xlink:href and href mean the same.
        std::string name = TextOf(attribute->name);
        // An attribute written as name="" has no child node, so its value is empty text.
        std::string value = attribute->children ? TextOf(attribute->children->content) : "";
        // Without a colon, find gives npos, and npos + 1 wraps to 0, which keeps the whole name.
        // In "xlink:href" the colon is at 5, so the name starts at 6. If two names become equal,
        // the later value wins.
        element.attributes[name.substr(name.find(':') + 1)] = value;
    }
    for (const xmlNode* child = node.children; child; child = child->next)
    {
        // Other kinds of node, such as comments, are dropped.
        if (child->type == XML_ELEMENT_NODE)
            element.children.push_back(Convert(*child, file));
        else if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
            element.children.push_back({.text = TextOf(child->content)});
    }
    return element;
}

std::string Escape(std::string_view text)
{
    std::string escaped;
    for (char letter : text)
    {
        // Numeric references need no entity declared: "&" becomes "&#38;". Quotes are included
        // because attribute values pass through here too.
        if (letter == '<' || letter == '>' || letter == '&' || letter == '"')
            escaped += "&#" + std::to_string(static_cast<int>(letter)) + ";";
        else
            escaped += letter;
    }
    return escaped;
}

// The first fault is the cause; those after it are its consequences.
void KeepFirstFault(void* context, xmlError* error)
{
    // Parse stored the address of its fault in _private before parsing began.
    auto& fault = *static_cast<std::pair<int, std::string>*>(static_cast<xmlParserCtxt*>(context)->_private);
    // Errors that the parser can recover from, such as an undeclared prefix, are passed over.
    if (error->level == XML_ERR_FATAL && fault.second.empty())
        fault = {error->line, SplitWords(error->message, "\n").at(0)};
}

} // namespace

XmlElement XmlElement::Parse(std::string_view xml, const std::filesystem::path& file)
{
    static std::once_flag started;
    // libxml2's global set-up has to be finished before several threads parse at once.
    std::call_once(started, xmlInitParser);

    std::pair<int, std::string> fault;
    std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> parser(xmlNewParserCtxt(), xmlFreeParserCtxt);
    parser->_private = &fault;
    parser->sax->serror = KeepFirstFault;
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(
        xmlCtxtReadMemory(parser.get(), xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8", XML_PARSE_NONET),
        xmlFreeDoc);
    if (!document)
        throw BakeError({file, fault.first}, fault.second.empty() ? "the file is not XML" : fault.second);
    // Convert copies everything before the document and the parser are freed on return.
    return Convert(*xmlDocGetRootElement(document.get()), file);
}

std::string XmlElement::Get(const std::string& name, const std::string& fallback) const
{
    return Has(name) ? attributes.at(name) : fallback;
}

double XmlElement::Number(const std::string& name, double fallback) const
{
    return Has(name) ? ReadNumber(Get(name), place) : fallback;
}

std::vector<double> XmlElement::Numbers(const std::string& name) const
{
    return ReadNumbers(Get(name), place);
}

std::string XmlElement::ToXml() const
{
    if (tag.empty())
        return Escape(text);
    std::string xml = "<" + tag;
    // The map yields attributes in order of name, not in the order of the source.
    for (const auto& [name, value] : attributes)
        xml += " " + name + "=\"" + Escape(value) + "\"";
    xml += ">";
    for (const XmlElement& child : children)
        xml += child.ToXml();
    return xml + "</" + tag + ">";
}

} // namespace tov::bake
