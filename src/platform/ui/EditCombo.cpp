#include "platform/ui/EditCombo.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QCompleter>
#include <QCoreApplication>
#include <QPointer>
#include <QStyle>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QHash>
#include <algorithm>
#include <cmath>

namespace {

// The items of a list: their texts and nothing else. QComboBox's own model keeps an object
// for every item, made at the fill and destroyed at the end; the model list of a large file
// holds thousands, filled at every start of the program.
class ItemTexts : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : int(m_texts.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= m_texts.size()) return QVariant();
        return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(m_texts.at(index.row())) : QVariant();
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid() || index.row() >= m_texts.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return false;
        m_texts[index.row()] = value.toString();
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        // The flags of QComboBox's own items.
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable |
                                     Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled
                               : Qt::NoItemFlags;
    }
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override {
        if (parent.isValid() || row < 0 || row > m_texts.size() || count <= 0) return false;
        beginInsertRows(QModelIndex(), row, row + count - 1);
        m_texts.insert(row, count, QString());
        endInsertRows();
        return true;
    }
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override {
        if (parent.isValid() || row < 0 || count <= 0 || row + count > m_texts.size()) return false;
        beginRemoveRows(QModelIndex(), row, row + count - 1);
        m_texts.remove(row, count);
        endRemoveRows();
        return true;
    }
    void append(const QStringList& texts) {
        const int first = int(m_texts.size());
        beginInsertRows(QModelIndex(), first, first + int(texts.size()) - 1);
        m_texts.append(texts);
        endInsertRows();
    }

private:
    QStringList m_texts;
};

// Handed to each new text field so that QComboBox does not build its default completer
// (with a model proxy and its connections), which the list drops at once anyway. One serves
// every list: it is held only for the moment the field is set.
QCompleter* placeholderCompleter() {
    static QPointer<QCompleter> placeholder;
    if (!placeholder) placeholder = new QCompleter(QCoreApplication::instance());
    return placeholder;
}

}  // namespace

EditCombo::EditCombo(QWidget* parent) : QComboBox(parent) {
    setModel(new ItemTexts(this));
    // Editable through a text field of its own rather than setEditable(true): that also
    // builds the pop-up's view at once, which costs more than the rest of the list and is
    // built anyway, the same, when the list first needs it. The start of the main window
    // makes thirteen lists.
    auto* edit = new QLineEdit(this);
    edit->setPalette(palette());
    QCompleter* placeholder = placeholderCompleter();
    edit->setCompleter(placeholder);
    setLineEdit(edit);
    setCompleter(nullptr);
    placeholder->setWidget(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    // With a placeholder Qt no longer makes the first item current when an empty list is
    // filled, which AddItems would undo at once after the field had laid out that item's
    // text. An editable list never draws its placeholder: the field covers it.
    setPlaceholderText(QStringLiteral(" "));
    // QComboBox picks the item whose text was typed when the edit is finished (focus out)
    // and reports it as a choice; typing is no choice, so that link is cut.
    lineEdit()->disconnect(SIGNAL(editingFinished()), this);
    setMaxVisibleItems(8);
    connect(this, &QComboBox::activated, this, &EditCombo::Click);
    // A text the program writes or an item the user picks puts the cursor after its last
    // character, which scrolls a text wider than the box to its end: "00002 ファンキー..."
    // would show as "ンキークリスタル30", the code out of sight. Its beginning is shown
    // instead. A typed text (the field's own edit) keeps the cursor where the user has it.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
        if (!lineEdit()->isModified()) showTextStart();
    });
    const auto itemsChanged = [this] { m_popupWidth = -1; };
    QAbstractItemModel* items = model();
    connect(items, &QAbstractItemModel::rowsInserted, this, itemsChanged);
    connect(items, &QAbstractItemModel::rowsRemoved, this, itemsChanged);
    connect(items, &QAbstractItemModel::modelReset, this, itemsChanged);
    connect(items, &QAbstractItemModel::dataChanged, this, itemsChanged);
    connect(items, &QAbstractItemModel::layoutChanged, this, itemsChanged);
}

void EditCombo::AddItem(const QString& item) { AddItems(QStringList{item}); }

void EditCombo::AddItems(const QStringList& items) {
    if (items.isEmpty()) return;
    const QString text = currentText();
    const bool wasEmpty = count() == 0;
    static_cast<ItemTexts*>(model())->append(items);
    // Qt makes the first item of an empty list the current one and shows it; the list
    // should only offer items, never choose one by itself.
    if (wasEmpty) {
        const QSignalBlocker block(this);
        setCurrentIndex(-1);
    }
    if (currentText() != text) setEditText(text);
}

void EditCombo::Clear() {
    clear();
    clearEditText();
}

QStringList EditCombo::Items() const {
    QStringList out;
    out.reserve(count());
    for (int i = 0; i < count(); ++i) out << itemText(i);
    return out;
}

void EditCombo::followText() {
    // Qt keeps the current item where the last choice left it, whatever text was typed or
    // set since; the arrow keys and the pop-up start from the item the text shows instead
    // ("1" shows the month item "1 " with its trailing blank).
    const QString text = currentText();
    const QString shown = text.trimmed();
    int index = -1;
    for (int i = 0; i < count() && index < 0 && !shown.isEmpty(); ++i)
        if (itemText(i).trimmed() == shown) index = i;
    if (index == currentIndex()) return;
    const QSignalBlocker block(this);
    setCurrentIndex(index);
    if (currentText() != text) setEditText(text);
}

void EditCombo::showPopup() {
    followText();
    // The pop-up as narrow as the field would cut long shop and model names in the middle;
    // it grows to its widest item instead, within the screen.
    view()->setMinimumWidth(std::min(popupWidth(), screen()->availableGeometry().width()));
    QComboBox::showPopup();
}

int EditCombo::popupWidth() {
    if (m_popupWidth >= 0 && view()->font() == m_measuredFont) return m_popupWidth;
    // Shaping every text of a long list (what the item view's size hint does) costs tens
    // of milliseconds. The width of a text is taken as the sum of its characters' advances
    // instead, each character measured once; that sum is never narrower than the shaped
    // text for the fonts in use (no kerning widens a text), so no item is cut. A text with
    // characters outside the basic plane is measured whole.
    const QFontMetricsF fm(view()->font());
    QHash<char16_t, qreal> advance;
    qreal widest = 0;
    for (int i = 0; i < count(); ++i) {
        const QString text = itemText(i);
        qreal w = 0;
        bool whole = false;
        for (const QChar c : text) {
            if (c.isSurrogate()) {
                whole = true;
                break;
            }
            auto it = advance.constFind(c.unicode());
            if (it == advance.constEnd()) it = advance.insert(c.unicode(), fm.horizontalAdvance(c));
            w += *it;
        }
        if (whole) w = fm.horizontalAdvance(text);
        widest = std::max(widest, w);
    }
    const int frame = 2 * (view()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view()) + 1);
    m_popupWidth = int(std::ceil(widest)) + frame + view()->verticalScrollBar()->sizeHint().width() + 8;
    m_measuredFont = view()->font();
    return m_popupWidth;
}
void EditCombo::wheelEvent(QWheelEvent* e) {
    followText();
    QComboBox::wheelEvent(e);
}

void EditCombo::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: followText(); break;
    default: break;
    }
    // Return in the text would pick the item of that text and so change the text and run
    // the Click handler; here it only passes on to the window (its default button).
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->ignore();
        return;
    }
    QComboBox::keyPressEvent(e);
}

void EditCombo::showTextStart() {
    QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    const int length = int(text.size());
    // An item the user picks in the list he is in is selected whole, so that typing
    // replaces it, as a text tabbed into is.
    const bool picked = hasFocus() && currentIndex() >= 0 && itemText(currentIndex()) == text;
    if (length > 0 && (picked || edit->selectedText().size() == length)) edit->setSelection(length, -length);
    else edit->setCursorPosition(0);
}

void EditCombo::focusInEvent(QFocusEvent* e) {
    QComboBox::focusInEvent(e);
    // Tab selects the whole text for typing over, with the cursor at its end: the start of
    // the text stays in view instead, selected the same.
    if (lineEdit()->selectedText().size() == lineEdit()->text().size()) showTextStart();
}

void EditCombo::focusOutEvent(QFocusEvent* e) {
    QComboBox::focusOutEvent(e);
    if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason) return;
    // Left, the list shows where its text begins, wherever the user's cursor was.
    lineEdit()->setCursorPosition(0);
    if (view() && view()->isVisible()) return;
    emit LostFocus();
}
