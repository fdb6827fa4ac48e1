#pragma once

#include "game/impacts/portal/Global_Manager.h"

namespace tov
{
class Image;
class Label;

// One certificate's row.
class Global_Certificat : public Component
{
public:
    // The logo comes later.
    Task<> Populate(Global_Manager::Certificat certificate);
    void OpenUrl();

    Ref<Label> _name;
    Ref<Label> _don;
    Ref<Label> _date;
    Ref<Label> _lieu;
    Ref<Image> _logo;

private:
    std::string _url;
};
} // namespace tov
