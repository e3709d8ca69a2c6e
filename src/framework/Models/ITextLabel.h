// What an indicator needs of a text on screen; the UI's text component implements it.
#pragma once

#include <string>

class ITextLabel {
public:
    virtual ~ITextLabel() = default;
    virtual void SetText(std::string text) = 0;
    virtual const std::string& text() const = 0;
};
