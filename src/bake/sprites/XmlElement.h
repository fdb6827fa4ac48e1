#pragma once

#include "bake/BakeError.h"

#include <map>
#include <optional>
#include <vector>

namespace tov::bake
{

// A node of an XML file as a plain value that can be copied and rearranged. Text is a node without a tag.
struct XmlElement
{
    std::string tag = {};
    std::map<std::string, std::string> attributes = {};
    std::vector<XmlElement> children = {};
    std::string text = {};
    Place place = {};

    static XmlElement Parse(std::string_view xml, const std::filesystem::path& file);

    bool Has(const std::string& name) const { return attributes.contains(name); }
    std::string Get(const std::string& name, const std::string& fallback = {}) const;
    double Number(const std::string& name, double fallback) const;
    // Empty when the attribute is missing.
    std::vector<double> Numbers(const std::string& name) const;
    std::string ToXml() const;
};

} // namespace tov::bake
