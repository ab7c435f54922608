// The control of the "Print Graphics" dialog that shows the pages over a miniature of the diagram.
// A click marks or unmarks a page, a right click all of them; the dialog hears of both as a click.
#pragma once

#include <vector>

#include "diagram/print/graphics.h"
#include "diagram/view/view.h"

void PrnSelPageRegister();

class PrnSelPage : public ViewData, private ViewOwner {
 public:
  // The tiling must outlive the control. All its pages are marked.
  void Setup(const PrnTiling& tiling);
  void SelectAll();
  void SetColor(bool color);
  std::vector<int> MarkedPages() const;

 private:
  Size PreferredSize() const override;
  void OnSize(Size client) override;
  void OnViewPaint(const GeoRect& clip) override;
  void OnViewButtonDown(const ViewMouseEvent& event) override;
  void OnViewDoubleClick(const ViewMouseEvent& event) override { OnViewButtonDown(event); }

  void ShowWholeGrid();
  void DrawMark(int index);
  void TogglePageAt(GeoPoint point);

  const PrnTiling* tiling_ = nullptr;
  std::vector<bool> marked_;
  bool color_ = false;
};
