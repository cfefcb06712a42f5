#pragma once
// The plain controls and menu items on Qt widgets. Each keeps its state in the core base class
// and mirrors it to its widget; what the user does comes back through the base's hooks.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>

#include <string>

#include "platform/core/ui/controls.h"

class QAction;
class QMenu;

namespace vcl {

// A core control shown by one widget it owns: bounds, visibility and enabled state follow the
// base class; Sync() copies the rest.
template <class Base, class W>
class TWidgetControl : public Base {
public:
    TWidgetControl(std::string name, W* widget) : Base(std::move(name)), widget_(widget) {}
    ~TWidgetControl() override { delete widget_; }
    W* Widget() const { return widget_; }

protected:
    void BoundsChanged() override { widget_->setGeometry(Base::Left(), Base::Top(), Base::Width(), Base::Height()); }
    void StateChanged() override {
        widget_->setVisible(Base::Visible());
        widget_->setEnabled(Base::Enabled());
        Sync();
    }
    virtual void Sync() {}

    W* widget_;
};

class TQtLabel : public TWidgetControl<ui::TLabel, QLabel> {
public:
    TQtLabel(std::string name, QWidget* parent);

protected:
    void Sync() override;  // with AutoSize the bounds follow the caption
};

class TQtEdit : public TWidgetControl<ui::TEdit, QLineEdit> {
public:
    TQtEdit(std::string name, QWidget* parent);

protected:
    void Sync() override;
};

class TQtButton : public TWidgetControl<ui::TButton, QPushButton> {
public:
    TQtButton(std::string name, QWidget* parent);

protected:
    void Sync() override;
};

// Exclusive within its Group (the factory groups the radio buttons of one parent).
class TQtRadioButton : public TWidgetControl<ui::TRadioButton, QRadioButton> {
public:
    TQtRadioButton(std::string name, QWidget* parent);

protected:
    void Sync() override;
};

class TQtGroupBox : public TWidgetControl<ui::TGroupBox, QGroupBox> {
public:
    TQtGroupBox(std::string name, QWidget* parent);

protected:
    void Sync() override;
};

// Editable: the text is typed or picked from the items.
class TQtComboBox : public TWidgetControl<ui::TComboBox, QComboBox> {
public:
    TQtComboBox(std::string name, QWidget* parent);

protected:
    void Sync() override;
};

// An action in the menu bar or in its parent's submenu. A hidden item is absent from the menu
// and stays callable (Click); a disabled one is greyed. An item gets a submenu with its first
// child; opening a submenu runs the item's OnClick, as the original does.
class TQtMenuItem : public ui::TMenuItem {
public:
    // container: the QMenuBar for a top-level item, else the parent's item.
    TQtMenuItem(std::string name, std::string caption, QWidget* menuBar, TQtMenuItem* parent);
    ~TQtMenuItem() override;

    QAction* Action() const { return action_; }
    QMenu* Submenu() const { return submenu_; }

protected:
    void StateChanged() override;

private:
    QMenu* EnsureSubmenu();
    void Bind();

    QWidget* container_;  // the menu bar or the parent's submenu
    QAction* action_ = nullptr;
    QMenu* submenu_ = nullptr;
    QMetaObject::Connection connection_;
};

}  // namespace vcl
