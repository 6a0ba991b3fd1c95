// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "plaintree.h"

#include "harness.h"
#include "sheet/ui/sheetgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <map>

namespace plaintree {

namespace {

// Gives each class a constructor in the form of a plain function pointer, so that kKinds can hold
// it. With a parent, that parent owns the new control; with nullptr, the caller does.
template <typename W> QWidget *make(QWidget *parent)
{
    return new W(parent);
}

// The standard class that stands for each class of the window, found along its chain of base
// classes; the children of a container are taken down too, those of any other control are its
// own parts. A sheet grid is a table view over its own model, so it stands for the standard
// grid of the same rows and columns. A tool bar makes its own buttons from its actions, so its
// children taken down are only the controls it holds for an action of its own.
struct Kind
{
    const char *real;
    const char *plain;
    QWidget *(*make)(QWidget *);
    bool container;
};

// The order of entries does not decide what kindOf() picks, because it tries the whole table for
// one class before it moves on to the base class. Entries that share a plain name must share their
// make function too, since kindNamed() stops at the first of them.
const Kind kKinds[] = {
    {"SheetGrid", "QTableWidget", make<QTableWidget>, false},
    // A hidden widget whose only part is its accessible notification.
    {"Announcer", "QWidget", make<QWidget>, false},
    {"QTableWidget", "QTableWidget", make<QTableWidget>, false},
    {"QListWidget", "QListWidget", make<QListWidget>, false},
    {"QPlainTextEdit", "QPlainTextEdit", make<QPlainTextEdit>, false},
    {"QComboBox", "QComboBox", make<QComboBox>, false},
    {"QAbstractSpinBox", "QSpinBox", make<QSpinBox>, false},
    {"QLineEdit", "QLineEdit", make<QLineEdit>, false},
    {"QRadioButton", "QRadioButton", make<QRadioButton>, false},
    {"QCheckBox", "QCheckBox", make<QCheckBox>, false},
    {"QPushButton", "QPushButton", make<QPushButton>, false},
    {"QToolButton", "QToolButton", make<QToolButton>, false},
    {"QToolBar", "QToolBar", make<QToolBar>, true},
    {"QScrollBar", "QScrollBar", make<QScrollBar>, false},
    {"QLabel", "QLabel", make<QLabel>, false},
    {"QGroupBox", "QGroupBox", make<QGroupBox>, true},
    {"QFrame", "QFrame", make<QFrame>, true},
    {"QWidget", "QWidget", make<QWidget>, true},
};

// What a control shows and how it sits; a property is kept where the window's control differs
// from a fresh standard one. Data (item lists, a description's text) is not among them.
const char *const kProperties[] = {
    "objectName",
    "accessibleName",
    "accessibleDescription",
    "toolTip",
    "enabled",
    "minimumSize",
    "maximumSize",
    "focusPolicy",
    "text",
    "title",
    "textFormat",
    "alignment",
    "wordWrap",
    "editable",
    "readOnly",
    "maxLength",
    "checkable",
    "checked",
    "flat",
    "autoDefault",
    "autoRaise",
    "arrowType",
    "toolButtonStyle",
    "iconSize",
    "movable",
    "floatable",
    "frameShape",
    "frameShadow",
    "lineWidth",
    "midLineWidth",
    "verticalScrollBarPolicy",
    "horizontalScrollBarPolicy",
    "autoFillBackground",
};

// The nearest listed class wins: a QLabel is also a QFrame, but its own name is tried first. A
// QSpinBox has no entry under its own name and is found one step up, as QAbstractSpinBox. Every
// widget ends at the QWidget entry at the latest.
const Kind *kindOf(const QWidget &w)
{
    for (const QMetaObject *m = w.metaObject(); m; m = m->superClass())
        for (const Kind &k : kKinds)
            if (qstrcmp(m->className(), k.real) == 0)
                return &k;
    return nullptr;
}

// Turns the name kept in a description back into an entry. For "QWidget" that is the Announcer
// entry, whose container flag is false, so use only make from the result.
const Kind *kindNamed(const QString &plain)
{
    for (const Kind &k : kKinds)
        if (plain == QLatin1String(k.plain))
            return &k;
    return nullptr;
}

// A class of the program's own that falls back on a plain container must hold the controls it
// shows; one that draws itself needs an entry of its own in kKinds.
bool standsFor(const Kind *kind, const QWidget &w)
{
    if (!kind)
        return false;
    // A control kind is accepted for derived classes as well; a container kind is accepted without
    // further question only for the very class named in the table.
    if (!kind->container || qstrcmp(kind->real, w.metaObject()->className()) == 0)
        return true;
    // A QProgressBar, for example, has no entry and falls back on QWidget; having no child widgets
    // it is refused here, where an empty widget would otherwise take its place and cost less to
    // paint.
    return !w.findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty();
}

// Enum values become plain integers, so that the window's value and the fresh control's compare as
// numbers and setProperties() can hand the same number back.
QVariant plainValue(const QMetaProperty &p, const QObject &o)
{
    const QVariant v = p.read(&o);
    return p.isEnumType() ? QVariant(v.toInt()) : v;
}

// Flattens a widget tree into a list in which a control's position is its identity: parents, and
// the controls a tool bar holds, are referred to by index. One Capture serves one window, since
// the indexes count from the start of its list.
class Capture
{
public:
    QVariantList controls;
    // The texts of the commands of all tool bars met, in order; buildBare() makes its single bar
    // from them.
    QStringList commands;

    // Takes down w and then what it contains, depth first. The parent is the index of a control
    // already in the list, or -1 for the root, so a parent always comes before its children and
    // build() can make the controls in one pass.
    void walk(const QWidget &w, int parent)
    {
        const Kind *kind = kindOf(w);
        bench::check(standsFor(kind, w), QStringLiteral("no standard class stands for %1")
                                             .arg(QLatin1String(w.metaObject()->className())));
        QVariantMap c{{QStringLiteral("kind"), QLatin1String(kind->plain)},
                      {QStringLiteral("parent"), parent},
                      {QStringLiteral("geometry"), w.geometry()},
                      {QStringLiteral("properties"), differences(w, *kind)}};
        // isHidden() is true for a control that was itself hidden; isVisible() would also be false
        // for one that merely sits in a hidden parent.
        if (w.isHidden())
            c.insert(QStringLiteral("hidden"), true);
        // Only a font set on the control itself is kept; an inherited one comes from the parent
        // again. As text it can be read by load(), which startupChild() calls before there is a
        // QApplication.
        if (w.testAttribute(Qt::WA_SetFont))
            c.insert(QStringLiteral("font"), w.font().toString());
        // Widths of 40 and 120 in the view give the columns -1, 40, 120, from which shapeGrid()
        // makes three columns with the first hidden. The first row's height stands for all rows.
        if (const auto *grid = qobject_cast<const SheetGrid *>(&w)) {
            QVariantList columns;
            // The price comes first and stays hidden; the view's columns follow it.
            columns << -1;
            for (int i = 0; i < grid->model()->columnCount(); ++i)
                columns << grid->columnWidth(i);
            c.insert(QStringLiteral("columns"), columns);
            c.insert(QStringLiteral("rows"), grid->rowCount());
            c.insert(QStringLiteral("rowHeight"), grid->rowHeight(0));
        }
        const int index = int(controls.size());
        // The record must take its place before anything inside it is walked, or the index handed
        // down as parent would belong to another control. The list holds a copy, so what a tool
        // bar adds to c below has to be stored again.
        controls << c;
        if (const auto *bar = qobject_cast<const QToolBar *>(&w)) {
            c.insert(QStringLiteral("layout"), layoutOf(*bar));
            c.insert(QStringLiteral("actions"), actionsOf(*bar, index));
            controls[index] = c;
        } else if (kind->container) {
            // Children that are windows of their own, such as dialogs, are not part of the client
            // area and are left out.
            for (const QWidget *child : w.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (!child->isWindow())
                    walk(*child, index);
        }
    }

private:
    // One untouched standard control for each kind met, made on first use and kept as the
    // yardstick for differences().
    std::map<const Kind *, std::unique_ptr<QWidget>> m_fresh;

    static QVariantMap layoutOf(const QToolBar &bar)
    {
        // The rectangle is only a carrier for four numbers: margins of 2, 3, 4, 5 become x 2, y 3,
        // width 4, height 5, and fillToolBar() reads them back in that order.
        const QMargins m = bar.layout()->contentsMargins();
        return {{QStringLiteral("margins"), QRect(m.left(), m.top(), m.right(), m.bottom())},
                {QStringLiteral("spacing"), bar.layout()->spacing()}};
    }

    // Each action in order: a command, with the button the bar made for it, or a control of its
    // own (taken down as the bar's child, by its index).
    QVariantList actionsOf(const QToolBar &bar, int index)
    {
        QVariantList out;
        for (QAction *a : bar.actions()) {
            if (a->isSeparator()) {
                out << QVariantMap{{QStringLiteral("separator"), true}};
            } else if (const auto *held = qobject_cast<QWidgetAction *>(a); held && held->defaultWidget()) {
                // The size of the list is the index that walk() is about to give the control, so
                // it must be read before the call: with six controls listed, the held one becomes
                // number 6.
                out << QVariantMap{{QStringLiteral("control"), int(controls.size())}};
                walk(*held->defaultWidget(), index);
            } else {
                const QWidget *button = bar.widgetForAction(a);
                // The geometry serves the comparison in sameControls(); fillToolBar() does not
                // apply it, as the bar's layout places the button.
                out << QVariantMap{{QStringLiteral("text"), a->text()},
                                   {QStringLiteral("geometry"), button->geometry()},
                                   {QStringLiteral("properties"), differences(*button, *kindOf(*button))}};
                commands << a->text();
            }
        }
        return out;
    }

    // Keeps a property only if both classes have it, the standard one can write it and the values
    // differ. An enabled button therefore records nothing for "enabled", since a fresh one is
    // enabled too.
    QVariantMap differences(const QWidget &w, const Kind &kind)
    {
        // A reference into the map, so that the control made below is stored there for the next
        // call.
        std::unique_ptr<QWidget> &fresh = m_fresh[&kind];
        if (!fresh)
            fresh.reset(kind.make(nullptr));
        QVariantMap out;
        for (const char *name : kProperties) {
            const QMetaObject *plain = fresh->metaObject();
            const int own = w.metaObject()->indexOfProperty(name);
            const int theirs = plain->indexOfProperty(name);
            if (own < 0 || theirs < 0 || !plain->property(theirs).isWritable())
                continue;
            const QVariant value = plainValue(w.metaObject()->property(own), w);
            if (value != plainValue(plain->property(theirs), *fresh))
                out.insert(QLatin1String(name), value);
        }
        return out;
    }
};

// Recurses into submenus, so an item with a "menu" key holds a list of the same form. addActions()
// reads that form back.
QVariantList describeActions(const QList<QAction *> &actions)
{
    QVariantList out;
    for (const QAction *a : actions) {
        if (a->isSeparator()) {
            out << QVariantMap{{QStringLiteral("separator"), true}};
            continue;
        }
        QVariantMap item{{QStringLiteral("text"), a->text()},
                         {QStringLiteral("shortcut"), a->shortcut().toString()}};
        if (a->menu())
            item.insert(QStringLiteral("menu"), describeActions(a->menu()->actions()));
        out << item;
    }
    return out;
}

// The menu bar and a menu add their items alike, without a common base that says so.
template <typename Bar> void addActions(Bar *bar, const QVariantList &items)
{
    for (const QVariant &v : items) {
        const QVariantMap item = v.toMap();
        if (item.value(QStringLiteral("separator")).toBool()) {
            bar->addSeparator();
        } else if (item.contains(QStringLiteral("menu"))) {
            // addMenu() returns a QMenu for a menu bar and for a menu alike, so the recursion goes
            // on with Bar as QMenu at any depth.
            addActions(bar->addMenu(item.value(QStringLiteral("text")).toString()),
                       item.value(QStringLiteral("menu")).toList());
        } else {
            QAction *a = bar->addAction(item.value(QStringLiteral("text")).toString());
            a->setShortcut(QKeySequence(item.value(QStringLiteral("shortcut")).toString()));
        }
    }
}

// The part build() and buildBare() have in common: title, menus and size. Each caller sets the
// central widget itself.
std::unique_ptr<QMainWindow> frame(const QVariantMap &d)
{
    auto w = std::make_unique<QMainWindow>();
    w->setWindowTitle(d.value(QStringLiteral("title")).toString());
    addActions(w->menuBar(), d.value(QStringLiteral("menus")).toList());
    w->resize(d.value(QStringLiteral("size")).toSize());
    return w;
}

// The grid's rows and columns, empty and without headers, as the sheet grid shows them.
void shapeGrid(QTableWidget *table, const QVariantMap &c)
{
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    // Set before the rows are added, so that they are created at this height.
    table->verticalHeader()->setDefaultSectionSize(c.value(QStringLiteral("rowHeight")).toInt());
    table->setRowCount(c.value(QStringLiteral("rows")).toInt());
    const QVariantList columns = c.value(QStringLiteral("columns")).toList();
    table->setColumnCount(int(columns.size()));
    for (int i = 0; i < columns.size(); ++i) {
        // A negative width is the mark for a hidden column, not a size.
        const int width = columns.at(i).toInt();
        if (width < 0)
            table->setColumnHidden(i, true);
        else
            table->setColumnWidth(i, width);
    }
}

void setProperties(QWidget *w, const QVariantMap &properties)
{
    // The map runs in alphabetical order, not in that of kProperties. This puts "checkable" before
    // "checked", which matters because a button that is not checkable ignores being checked.
    for (auto it = properties.begin(); it != properties.end(); ++it)
        w->setProperty(it.key().toLatin1().constData(), it.value());
}

// Needs made to be complete and indexed like the description's controls. Adding a held control
// gives it to the bar, which then places it among the buttons in the order of the actions.
void fillToolBar(QToolBar *bar, const QVariantMap &c, const QVector<QWidget *> &made)
{
    const QVariantMap layout = c.value(QStringLiteral("layout")).toMap();
    const QRect m = layout.value(QStringLiteral("margins")).toRect();
    bar->layout()->setContentsMargins(m.x(), m.y(), m.width(), m.height());
    bar->layout()->setSpacing(layout.value(QStringLiteral("spacing")).toInt());
    for (const QVariant &v : c.value(QStringLiteral("actions")).toList()) {
        const QVariantMap item = v.toMap();
        if (item.value(QStringLiteral("separator")).toBool())
            bar->addSeparator();
        else if (item.contains(QStringLiteral("control")))
            bar->addWidget(made.at(item.value(QStringLiteral("control")).toInt()));
        else
            setProperties(bar->widgetForAction(bar->addAction(item.value(QStringLiteral("text")).toString())),
                          item.value(QStringLiteral("properties")).toMap());
    }
}

} // namespace

// Reads geometry as it stands, so the window should have been shown and laid out before. Only the
// central widget and the menu bar are described; the root is the first control, with parent -1.
QVariantMap describe(const QMainWindow &window)
{
    bench::check(window.centralWidget(), QStringLiteral("the window has no client area"));
    Capture capture;
    capture.walk(*window.centralWidget(), -1);
    return {{QStringLiteral("title"), window.windowTitle()},
            {QStringLiteral("size"), window.size()},
            {QStringLiteral("menus"), describeActions(window.menuBar()->actions())},
            {QStringLiteral("commands"), capture.commands},
            {QStringLiteral("controls"), capture.controls}};
}

std::unique_ptr<QMainWindow> build(const QVariantMap &description)
{
    std::unique_ptr<QMainWindow> window = frame(description);
    // Runs parallel to the description's controls: made.at(i) is the widget for control i, hence
    // exactly one entry is added per round.
    QVector<QWidget *> made;
    for (const QVariant &v : description.value(QStringLiteral("controls")).toList()) {
        const QVariantMap c = v.toMap();
        const int parent = c.value(QStringLiteral("parent")).toInt();
        const Kind *kind = kindNamed(c.value(QStringLiteral("kind")).toString());
        bench::check(kind, QStringLiteral("no standard class ") + c.value(QStringLiteral("kind")).toString());
        // The root is made without a parent and belongs to the window once it becomes the central
        // widget; all others belong to a parent made earlier.
        QWidget *w = kind->make(parent < 0 ? nullptr : made.at(parent));
        // Size limits are among the properties and bound what setGeometry() accepts, so they come
        // first. Nothing here installs a layout in a plain container; the recorded geometry alone
        // places its children.
        setProperties(w, c.value(QStringLiteral("properties")).toMap());
        w->setGeometry(c.value(QStringLiteral("geometry")).toRect());
        if (c.contains(QStringLiteral("font"))) {
            QFont font;
            font.fromString(c.value(QStringLiteral("font")).toString());
            w->setFont(font);
        }
        if (c.value(QStringLiteral("hidden")).toBool())
            w->hide();
        if (c.contains(QStringLiteral("columns")))
            shapeGrid(static_cast<QTableWidget *>(w), c);
        made << w;
    }
    bench::check(!made.isEmpty(), QStringLiteral("the description has no client area"));
    // A tool bar's actions, once the controls it holds are made.
    const QVariantList controls = description.value(QStringLiteral("controls")).toList();
    // A held control has a higher index than its bar, so the bars cannot be filled in the loop
    // above. Only tool bars carry "actions", so the cast holds.
    for (int i = 0; i < controls.size(); ++i)
        if (const QVariantMap c = controls.at(i).toMap(); c.contains(QStringLiteral("actions")))
            fillToolBar(static_cast<QToolBar *>(made.at(i)), c, made);
    window->setCentralWidget(made.first());
    return window;
}

// The commands become actions with a text and nothing more, and the client area is one empty
// widget, which the window owns.
std::unique_ptr<QMainWindow> buildBare(const QVariantMap &description)
{
    std::unique_ptr<QMainWindow> window = frame(description);
    QToolBar *bar = window->addToolBar(QStringLiteral("Команды"));
    for (const QString &command : description.value(QStringLiteral("commands")).toStringList())
        bar->addAction(command);
    window->setCentralWidget(new QWidget);
    return window;
}

// The grid's keys are dropped because a built window holds a plain QTableWidget, for which walk()
// records none of them. Title and window size are not compared; benchStartup() checks the size
// itself.
bool sameControls(const QVariantMap &a, const QVariantMap &b)
{
    const auto controls = [](const QVariantMap &d) {
        QVariantList out;
        for (const QVariant &v : d.value(QStringLiteral("controls")).toList()) {
            QVariantMap c = v.toMap();
            for (const char *gridOnly : {"columns", "rows", "rowHeight"})
                c.remove(QLatin1String(gridOnly));
            out << c;
        }
        return out;
    };
    return controls(a) == controls(b) && a.value(QStringLiteral("menus")) == b.value(QStringLiteral("menus"));
}

// Counts the recorded controls, including those held by tool bars, but not the buttons a bar makes
// for its commands.
int controlCount(const QVariantMap &description)
{
    return int(description.value(QStringLiteral("controls")).toList().size());
}

bool save(const QVariantMap &description, const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QDataStream out(&f);
    out << description;
    // The flush pushes buffered bytes out, so that a failed write, on a full disk for instance, is
    // reported here and not lost when the file closes.
    return out.status() == QDataStream::Ok && f.flush();
}

// A file that cannot be opened gives an empty map, which startupChild() takes as the sign of
// failure.
QVariantMap load(const QString &path)
{
    QFile f(path);
    QVariantMap description;
    if (f.open(QIODevice::ReadOnly)) {
        QDataStream in(&f);
        in >> description;
    }
    return description;
}

} // namespace plaintree
