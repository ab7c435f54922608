// The widget of a self-painted window. It keeps its picture in an image, so that the program may
// draw at any time, and turns Qt's events into calls of the window's procedure.
#pragma once

#include <QImage>
#include <QScrollBar>
#include <QWidget>

#include <array>
#include <optional>

#include "platform/messages.h"

class SurfaceWidget : public QWidget {
 public:
  explicit SurfaceWidget(QWidget* parent);

  // Connects the widget to its window, and tells the procedure that it exists.
  void Start(Window window);
  // Brings the image and the scroll bars in line with the widget's size.
  void Arrange();
  QRect ClientRect() const;

  QImage& Image();
  QRect Clip() const { return painting_.value_or(ClientRect()); }
  void Changed(const QRect& area);
  void Invalidate(const QRect& area);
  // Has the procedure paint what is invalid. False when nothing was.
  bool Validate();

  QScrollBar& Bar(ScrollBar bar) const { return *bars_[static_cast<int>(bar)]; }

  QSize sizeHint() const override;

  QString text;
  // Set where standard controls lie on the surface: the keys that they pass up are the dialog's.
  bool keys_only_with_focus = false;

 protected:
  bool event(QEvent* event) override;

 private:
  void MakeBar(ScrollBar bar);
  void OnBarAction(ScrollBar bar, int action);
  void SendScroll(ScrollBar bar, ScrollAction action, int position);
  int Thickness(ScrollBar bar) const;
  void Paint(const QRect& area);
  bool OnKeyPress(WindowProc& proc, const QKeyEvent& event);
  bool OnWheel(const QWheelEvent& event);
  bool Deliver(WindowProc& proc, QEvent& event);

  Window window_;
  QImage image_;
  QSize reported_size_;
  QRect invalid_;
  QRect unshown_;  // drawn on the image, but not on the screen yet
  std::optional<QRect> painting_;
  std::array<QScrollBar*, 2> bars_{};
  // Of each bar, as the style last gave it: the client area is asked for before every figure.
  mutable std::array<int, 2> thicknesses_{-1, -1};
  QPoint wheel_rest_;
};

// Null for a window that does not paint itself.
SurfaceWidget* SurfaceOf(Window window);
