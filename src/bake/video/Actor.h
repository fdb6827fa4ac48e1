#pragma once

#include "bake/sprites/SvgFile.h"

namespace tov::bake
{

// A top-level shape of a storyboard: drawn once, then moved about as its data-keys say.
class Actor
{
public:
    Actor(const SvgFile& storyboard, const XmlElement& shape);

    void Draw(cairo_t* pen, double time) const;

private:
    struct Key
    {
        double time;
        double value;
        // How the value is reached from the key before.
        double (*ease)(double);
    };

    void ReadKey(const std::string& text, const Place& place);
    double ValueAt(const std::string& property, double time) const;

    // Cropped to what is drawn, since the cost of a frame is the area that it paints.
    Surface _picture{1, 1};
    int _left = 0;
    int _top = 0;
    // What it turns and scales about.
    double _originX = 0;
    double _originY = 0;
    // The keys start again after this time; 0 plays them once.
    double _period = 0;
    std::map<std::string, std::vector<Key>> _keys;
};

} // namespace tov::bake
