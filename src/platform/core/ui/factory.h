#pragma once
// Makes the controls of one window. A window's data class builds its component tree through
// it (designer names, parents, menu order), so the same code builds the Qt window and the
// headless one of tests. The factory's window owns what it makes.

#include <string>

#include "platform/core/ui/controls.h"

namespace ui {

class TComponentFactory {
public:
    virtual ~TComponentFactory() = default;

    // On the window itself (parent nullptr) or inside a group box.
    virtual TScrollBox* NewScrollBox(const std::string& name) = 0;
    virtual TPaintBox* NewPaintBox(const std::string& name, TScrollBox* parent) = 0;
    virtual TImage* NewImage(const std::string& name) = 0;
    virtual TLabel* NewLabel(const std::string& name, TGroupBox* parent = nullptr) = 0;
    virtual TEdit* NewEdit(const std::string& name, TGroupBox* parent = nullptr) = 0;
    virtual TButton* NewButton(const std::string& name, TGroupBox* parent = nullptr) = 0;
    virtual TRadioButton* NewRadioButton(const std::string& name, TGroupBox* parent = nullptr) = 0;
    virtual TGroupBox* NewGroupBox(const std::string& name) = 0;
    virtual TComboBox* NewComboBox(const std::string& name, TGroupBox* parent = nullptr) = 0;
    // A menu item in the window's main menu (parent nullptr: a top-level item), in call order.
    virtual TMenuItem* NewMenuItem(const std::string& name, const std::string& caption, TMenuItem* parent) = 0;
};

}  // namespace ui
