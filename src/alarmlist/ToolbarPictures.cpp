#include "alarmlist/ToolbarPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <functional>

namespace ToolbarPictures {
namespace {

constexpr int kSize = 16;  // the logical frame every glyph is drawn in

// Paints the glyph into pixmaps of 16 and 32 pixels (the second at device pixel ratio 2, so the
// glyph always sees a 16 x 16 frame) and collects them in one icon. A sunken face gets a darker
// ground with a shadowed top-left edge.
QIcon paint(const std::function<void(QPainter&)>& draw, bool bSunken = false) {
  QIcon icon;
  for (int scale : {1, 2}) {
    QPixmap pixmap(kSize * scale, kSize * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (bSunken) {
      painter.fillRect(QRectF(0, 0, kSize, kSize), QColor(0x90, 0x90, 0x90));
      painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
      painter.drawLine(QPointF(0.5, 0.5), QPointF(kSize - 0.5, 0.5));
      painter.drawLine(QPointF(0.5, 0.5), QPointF(0.5, kSize - 0.5));
    }
    draw(painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

const QColor kInk(0x20, 0x20, 0x20);
const QColor kGreyInk(0x5a, 0x5a, 0x5a);
const QColor kPaper(0xfa, 0xfa, 0xfa);

// A filled arrow head with its point at tip, pointing along direction (a unit vector).
void arrowHead(QPainter& p, QPointF tip, QPointF direction, double size, const QColor& color) {
  const QPointF normal(-direction.y(), direction.x());
  const QPointF base = tip - direction * size;
  const QPolygonF head({tip, base + normal * (size * 0.6), base - normal * (size * 0.6)});
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawPolygon(head);
}

}  // namespace

QIcon StopPicture(int nIndex) {
  const bool bOffered = nIndex == 0;
  return paint(
      [bOffered](QPainter& p) {
        p.setPen(QPen(bOffered ? QColor(0x70, 0x00, 0x00) : kGreyInk, 1));
        p.setBrush(bOffered ? QColor(0xd0, 0x20, 0x20) : QColor(0xb8, 0xb8, 0xb8));
        p.drawRect(QRectF(3.5, 3.5, 9, 9));
      },
      !bOffered);
}

QIcon RunPicture(int nIndex) {
  const bool bOffered = nIndex == 0;
  return paint(
      [bOffered](QPainter& p) {
        p.setPen(QPen(bOffered ? QColor(0x00, 0x50, 0x00) : kGreyInk, 1));
        p.setBrush(bOffered ? QColor(0x20, 0xa8, 0x30) : QColor(0xb8, 0xb8, 0xb8));
        p.drawPolygon(QPolygonF({QPointF(4.5, 2.5), QPointF(13, 8), QPointF(4.5, 13.5)}));
      },
      !bOffered);
}

QIcon RefreshNowPicture() {
  return paint([](QPainter& p) {
    const QColor blue(0x1c, 0x5c, 0xb8);
    p.setPen(QPen(blue, 2, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // Qt measures arcs in 1/16 degree, counter-clockwise from three o'clock.
    p.drawArc(QRectF(3, 3, 10, 10), 60 * 16, 280 * 16);
    arrowHead(p, QPointF(12.5, 1.5), QPointF(0.6, 0.8), 4.5, blue);
  });
}

QIcon BackPicture() {
  return paint([](QPainter& p) {
    const QColor blue(0x1c, 0x5c, 0xb8);
    p.setPen(QPen(blue, 2.5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(7, 8), QPointF(14, 8));
    arrowHead(p, QPointF(1.5, 8), QPointF(-1, 0), 6.5, blue);
  });
}

QIcon SavePicture() {
  return paint([](QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(0x30, 0x48, 0x90));
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));      // shutter
    p.drawRect(QRectF(3.5, 9.5, 9, 5));      // label
    p.setBrush(kInk);
    p.drawRect(QRectF(9, 2.5, 1.5, 3));      // shutter window
  });
}

QIcon FilterPicture() {
  return paint([](QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(0xe8, 0xc0, 0x30));
    p.drawPolygon(QPolygonF({QPointF(1.5, 2.5), QPointF(14.5, 2.5), QPointF(9.5, 8.5),
                             QPointF(9.5, 14.5), QPointF(6.5, 12.5), QPointF(6.5, 8.5)}));
  });
}

QIcon SortOrderPicture() {
  return paint([](QPainter& p) {
    p.setPen(QPen(kInk, 1.5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(4, 4), QPointF(4, 14));
    arrowHead(p, QPointF(4, 1), QPointF(0, -1), 4, kInk);
    p.setPen(QPen(kInk, 1.5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(11, 2), QPointF(11, 12));
    arrowHead(p, QPointF(11, 15), QPointF(0, 1), 4, kInk);
  });
}

QIcon ColumnsPicture() {
  return paint([](QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.fillRect(QRectF(2, 3, 12, 3), QColor(0x1c, 0x5c, 0xb8));  // header row
    p.drawLine(QPointF(6, 2.5), QPointF(6, 13.5));
    p.drawLine(QPointF(10, 2.5), QPointF(10, 13.5));
  });
}

QIcon CopyPicture() {
  return paint([](QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 1.5, 8, 10));
    p.drawRect(QRectF(6.5, 4.5, 8, 10));
    p.setPen(QPen(kGreyInk, 1));
    for (double y : {7.5, 9.5, 11.5}) p.drawLine(QPointF(8, y), QPointF(13, y));
  });
}

QIcon PrintPicture() {
  return paint([](QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));        // paper going in
    p.setBrush(QColor(0x90, 0x90, 0x90));
    p.drawRect(QRectF(1.5, 6.5, 13, 6));       // body
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));       // paper coming out
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0xa8, 0x30));
    p.drawEllipse(QPointF(12.5, 8.5), 0.9, 0.9);  // power light
  });
}

}  // namespace ToolbarPictures
