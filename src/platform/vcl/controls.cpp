/*
 * Keeps controls and menu items in step with their Qt widgets. State goes out through Sync, which
 * StateChanged runs after visibility and enabled state; user actions come in through signal
 * lambdas that read events when the signal arrives, so a handler assigned later still runs. Menu
 * items form a tree in which the first child turns its parent from a leaf action into a submenu,
 * and the parent's OnClick moves to the submenu's opening.
 */
#include "platform/vcl/controls.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "platform/vcl/dispatch.h"

namespace vcl {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Runs a copy of the handler: the handler may replace itself.
void Fire(const ui::TNotifyEvent& event, QWidget* origin) {
    if (!event) return;
    const ui::TNotifyEvent handler = event;
    Dispatch(handler, origin);
}

}  // namespace

TQtLabel::TQtLabel(std::string name, QWidget* parent) : TWidgetControl(std::move(name), new QLabel(parent)) {}

void TQtLabel::Sync() {
    widget_->setText(Q(Caption()));
    if (AutoSize) {
        // Measured after the text is set, with the widget's own font; Left and Top stay, so a
        // longer caption grows to the right.
        const QFontMetrics m(widget_->font());
        SetBounds(Left(), Top(), m.horizontalAdvance(widget_->text()), m.height());
    }
}

TQtEdit::TQtEdit(std::string name, QWidget* parent) : TWidgetControl(std::move(name), new QLineEdit(parent)) {
    // textEdited comes from the user's edits and not from setText, so Sync cannot send its own
    // text back to UserEdited.
    QObject::connect(widget_, &QLineEdit::textEdited, widget_,
                     [this](const QString& text) { UserEdited(text.toStdString()); });
}

void TQtEdit::Sync() {
    const QString text = Q(Text());
    // An equal text is left alone, because setText would move the cursor to the end while the user
    // is typing.
    if (widget_->text() != text) widget_->setText(text);
}

TQtButton::TQtButton(std::string name, QWidget* parent) : TWidgetControl(std::move(name), new QPushButton(parent)) {
    QObject::connect(widget_, &QPushButton::clicked, widget_, [this] { Fire(OnClick, widget_); });
}

void TQtButton::Sync() { widget_->setText(Q(Caption())); }

TQtRadioButton::TQtRadioButton(std::string name, QWidget* parent)
    : TWidgetControl(std::move(name), new QRadioButton(parent)) {
    // Exclusivity is the base class's (per Group), so Qt's own is off.
    widget_->setAutoExclusive(false);
    QObject::connect(widget_, &QRadioButton::clicked, widget_, [this] {
        if (!Checked()) Dispatch([this] { SetChecked(true); }, widget_);  // SetChecked runs OnClick
        // With auto-exclusion off, Qt unchecks a checked button that is clicked again; Sync puts
        // the mark back from Checked().
        Sync();
    });
}

void TQtRadioButton::Sync() {
    const QSignalBlocker block(widget_);
    widget_->setText(Q(Caption()));
    widget_->setChecked(Checked());
}

TQtGroupBox::TQtGroupBox(std::string name, QWidget* parent) : TWidgetControl(std::move(name), new QGroupBox(parent)) {}

void TQtGroupBox::Sync() { widget_->setTitle(Q(Caption())); }

TQtComboBox::TQtComboBox(std::string name, QWidget* parent) : TWidgetControl(std::move(name), new QComboBox(parent)) {
    widget_->setEditable(true);
    widget_->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(widget_, &QComboBox::editTextChanged, widget_,
                     [this](const QString& text) { UserEdited(text.toStdString()); });
}

void TQtComboBox::Sync() {
    // Unlike a line edit's textEdited, editTextChanged also fires for changes made in code, so
    // without the blocker clear() would report an empty text to UserEdited.
    const QSignalBlocker block(widget_);
    bool same = widget_->count() == static_cast<int>(Items().size());
    for (int i = 0; same && i < widget_->count(); ++i) same = widget_->itemText(i) == Q(Items()[i]);
    if (!same) {
        widget_->clear();
        for (const std::string& item : Items()) widget_->addItem(Q(item));
    }
    // This comes last because filling an empty box selects its first item: with items A and B and
    // the text X, the box shows A until this line restores X.
    if (widget_->currentText() != Q(Text())) widget_->setEditText(Q(Text()));
}

// ---- TQtMenuItem ----

TQtMenuItem::TQtMenuItem(std::string name, std::string caption, QWidget* menuBar, TQtMenuItem* parent)
    : ui::TMenuItem(std::move(name), std::move(caption)),
      container_(parent ? static_cast<QWidget*>(parent->EnsureSubmenu()) : menuBar) {
    action_ = new QAction(Q(Caption()), container_);
    container_->addAction(action_);
    Bind();
}

// The action and submenu belong to container_ and can outlive this item, so the lambda that
// captured this has to be cut off.
TQtMenuItem::~TQtMenuItem() { QObject::disconnect(connection_); }

void TQtMenuItem::Bind() {
    QObject::disconnect(connection_);
    if (submenu_)
        connection_ = QObject::connect(submenu_, &QMenu::aboutToShow, submenu_, [this] { Fire(OnClick, container_); });
    else
        connection_ = QObject::connect(action_, &QAction::triggered, action_, [this] { Fire(OnClick, container_); });
    StateChanged();
}

QMenu* TQtMenuItem::EnsureSubmenu() {
    if (submenu_) return submenu_;
    // The leaf action gives way to a submenu in the same place.
    submenu_ = new QMenu(Q(Caption()), container_);
    QAction* leaf = action_;
    if (auto* bar = qobject_cast<QMenuBar*>(container_))
        action_ = bar->insertMenu(leaf, submenu_);
    else
        action_ = static_cast<QMenu*>(container_)->insertMenu(leaf, submenu_);
    // Inserting before the leaf and only then removing it keeps the position: leaf, next becomes
    // menu, leaf, next and then menu, next.
    container_->removeAction(leaf);
    QObject::disconnect(connection_);
    delete leaf;
    Bind();
    return submenu_;
}

void TQtMenuItem::StateChanged() {
    action_->setText(Q(Caption()));
    action_->setVisible(Visible());
    action_->setEnabled(Enabled());
    if (submenu_) submenu_->setTitle(Q(Caption()));
}

}  // namespace vcl
