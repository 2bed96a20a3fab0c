/*
 * Supplies the pictures for tree nodes and workspace actions. Node icons are painted by Draw on
 * first request and kept by NodeIconImage, while action icons come from the application's style or
 * reuse a node icon, so that a button matches the node it deals with. Pixmaps and the style both
 * need a running QApplication, and the cache has no lock, so these functions belong to the GUI
 * thread.
 */
#include "ui/icons.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <array>

namespace mv::ui {

namespace {

// QColor is a plain value, so these constants may be built before the QApplication exists, which
// would not hold for a pixmap or an icon.
const QColor kInk(0x35, 0x4A, 0x5F);
const QColor kFolder(0xE8, 0xB8, 0x4A);
const QColor kPaper(0xFA, 0xFA, 0xF5);
const QColor kAccent(0x2F, 0x7D, 0xC1);
const QColor kGreen(0x3C, 0x9A, 0x5F);

// Every picture is drawn at 32 pixels on a 16-unit grid, so that it stays crisp when scaled down.
QPixmap Canvas() {
  QPixmap pixmap(32, 32);
  // A new QPixmap has undefined contents, so without this fill the area around a shape could show
  // stray pixels.
  pixmap.fill(Qt::transparent);
  return pixmap;
}

void Begin(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  // One grid unit becomes two pixels, for pen widths too. A 1.0 pen centred on 1.5 covers units 1
  // to 2, exactly pixels 2 to 4, which is why most straight edges lie on half units.
  p.scale(2, 2);
  p.setPen(QPen(kInk, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// The painter starts with the ink pen and no brush, so a filled shape needs its brush set first.
// Later shapes cover earlier ones. Pen and brush changes end with the call, as each picture has
// its own painter.
QPixmap Draw(NodeIcon icon) {
  QPixmap pixmap = Canvas();
  QPainter p(&pixmap);
  Begin(p);
  switch (icon) {
    case iconFolder: {
      QPainterPath path;
      path.moveTo(1.5, 4);
      path.lineTo(6, 4);
      path.lineTo(7.5, 5.5);
      path.lineTo(14.5, 5.5);
      path.lineTo(14.5, 13.5);
      path.lineTo(1.5, 13.5);
      // Draws the left edge from (1.5, 13.5) back up to the start at (1.5, 4), so the outline has
      // no gap.
      path.closeSubpath();
      p.setBrush(kFolder);
      p.drawPath(path);
      break;
    }
    case iconGroup:
      p.setBrush(kPaper);
      p.drawRect(QRectF(4.5, 1.5, 10, 10));
      // The front sheet is drawn second and lies 3 units left and 3 down from the first, leaving
      // only a strip of the back sheet visible at the top and right.
      p.setBrush(QColor(0xD6, 0xE6, 0xF5));
      p.drawRect(QRectF(1.5, 4.5, 10, 10));
      p.drawLine(QPointF(3.5, 8), QPointF(9.5, 8));
      p.drawLine(QPointF(3.5, 11), QPointF(8, 11));
      break;
    case iconPointer:
      // The wider pen makes strokes of 3.2 pixels. The shaft and both head strokes end at (12.5,
      // 8), where the round caps merge into one tip.
      p.setPen(QPen(kAccent, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawLine(QPointF(2.5, 8), QPointF(12.5, 8));
      p.drawLine(QPointF(9, 4.5), QPointF(12.5, 8));
      p.drawLine(QPointF(9, 11.5), QPointF(12.5, 8));
      break;
    case iconTable:
      p.setBrush(kPaper);
      p.drawRect(QRectF(1.5, 2.5, 13, 11));
      // One upright line and two level ones divide the frame into two columns and three rows.
      p.drawLine(QPointF(6, 2.5), QPointF(6, 13.5));
      for (double y : {6.0, 9.5}) p.drawLine(QPointF(1.5, y), QPointF(14.5, y));
      break;
    case iconItem:
      p.setBrush(kGreen);
      // Without a pen the square is fill only and stays at 7 by 7 units, as an outline would add
      // half its width on each side.
      p.setPen(Qt::NoPen);
      p.drawRoundedRect(QRectF(4.5, 4.5, 7, 7), 1.5, 1.5);
      break;
    case iconProject:
      p.setBrush(QColor(0xC9, 0x4F, 0x3D));
      p.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1.5, 1.5);
      p.setBrush(kPaper);
      p.drawRect(QRectF(5, 4, 6, 4));
      break;
    case iconPointerTable:
      p.setBrush(kPaper);
      p.drawRect(QRectF(1.5, 1.5, 13, 13));
      p.setPen(QPen(kAccent, 1.2, Qt::SolidLine, Qt::RoundCap));
      // Each of the three rows is a short dash followed by a longer one, like a list of entries
      // with their contents.
      for (double y : {5.0, 8.0, 11.0}) {
        p.drawLine(QPointF(4, y), QPointF(5.5, y));
        p.drawLine(QPointF(7.5, y), QPointF(12, y));
      }
      break;
  }
  return pixmap;
}

}  // namespace

QIcon NodeIconImage(NodeIcon icon) {
  // Indexed by the enum value, so the values must lie between 0 and 6. A further icon needs a
  // larger array as well as its own case in Draw.
  static std::array<QIcon, 7> cache;
  QIcon& slot = cache[static_cast<size_t>(icon)];
  // A slot holds a null icon until its picture is first asked for. Later calls return the stored
  // icon, which QIcon shares instead of copying its pixels.
  if (slot.isNull()) slot = QIcon(Draw(icon));
  return slot;
}

QIcon ActionIcon(ActionId id) {
  // The style is looked up on every call, so a style set later applies to icons requested after
  // it.
  QStyle* style = QApplication::style();
  switch (id) {
    case ActionId::FileNew:
      return style->standardIcon(QStyle::SP_FileIcon);
    case ActionId::FileOpen:
      return style->standardIcon(QStyle::SP_DialogOpenButton);
    case ActionId::FileSave:
      return style->standardIcon(QStyle::SP_DialogSaveButton);
    case ActionId::FileSaveAs:
      return style->standardIcon(QStyle::SP_DriveFDIcon);
    case ActionId::FileSaveAll:
      return style->standardIcon(QStyle::SP_DriveHDIcon);
    case ActionId::FileClose:
      return style->standardIcon(QStyle::SP_DialogCloseButton);
    case ActionId::FileExit:
      return style->standardIcon(QStyle::SP_TitleBarCloseButton);
    case ActionId::TablesAdd:
      return NodeIconImage(iconTable);
    case ActionId::TablesLoad:
      return style->standardIcon(QStyle::SP_FileDialogStart);
    case ActionId::TablesSaveAs:
      return style->standardIcon(QStyle::SP_FileDialogEnd);
    case ActionId::AddGroup:
      return NodeIconImage(iconGroup);
    case ActionId::GroupReload:
      return style->standardIcon(QStyle::SP_BrowserReload);
    case ActionId::GroupReturn:
      return style->standardIcon(QStyle::SP_MediaSkipBackward);
    case ActionId::AddItem:
      return style->standardIcon(QStyle::SP_FileDialogNewFolder);
    case ActionId::ItemUp:
      return style->standardIcon(QStyle::SP_ArrowUp);
    case ActionId::ItemDown:
      return style->standardIcon(QStyle::SP_ArrowDown);
    case ActionId::ItemDelete:
      return style->standardIcon(QStyle::SP_TrashIcon);
    case ActionId::PointersAdd:
      return NodeIconImage(iconPointer);
    case ActionId::PointersImport:
      return NodeIconImage(iconPointerTable);
    case ActionId::PointersClear:
      return style->standardIcon(QStyle::SP_DialogResetButton);
    case ActionId::GroupDoAll:
      return style->standardIcon(QStyle::SP_MediaPlay);
    case ActionId::RecalcInsertAll:
      return style->standardIcon(QStyle::SP_MediaSeekForward);
    case ActionId::About:
      return style->standardIcon(QStyle::SP_MessageBoxInformation);
    case ActionId::RunRom1:
      return style->standardIcon(QStyle::SP_ComputerIcon);
    case ActionId::RunRom2:
      return style->standardIcon(QStyle::SP_DesktopIcon);
    case ActionId::SearchFind:
      return style->standardIcon(QStyle::SP_FileDialogContentsView);
    // Actions without a case get a null QIcon, so a new action works without a picture until one
    // is chosen here.
    default:
      return {};
  }
}

}  // namespace mv::ui
