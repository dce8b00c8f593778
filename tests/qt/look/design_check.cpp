#include "tests/qt/look/design_check.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace look {

namespace {

// A pixel this far from the background in any channel is ink.
constexpr int kInkThreshold = 40;
constexpr const design::Tolerances& kTolerances = design::kTolerances;

// An empty `designed` means the finding has no place of its own, as with the caption or the tab
// order, and no rectangle is drawn for it.
struct Finding {
  std::string control;
  std::string what;
  QRect designed;  // in device pixels, drawn on the screenshot
};

// The largest difference in one channel, not the sum: (10, 20, 30) against (15, 60, 30) gives 40,
// which is just not ink, since ink must exceed the threshold.
int Distance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                   std::abs(qBlue(a) - qBlue(b))});
}

std::string Rgb(QRgb c) {
  std::ostringstream out;
  out << "(" << qRed(c) << ", " << qGreen(c) << ", " << qBlue(c) << ")";
  return out.str();
}

// Divides by the scale so that messages read in design pixels; pass 1 for a rectangle that is
// already unscaled.
std::string Describe(const QRect& r, double scale) {
  std::ostringstream out;
  out << "left " << std::lround(r.left() / scale) << ", top " << std::lround(r.top() / scale)
      << ", " << std::lround(r.width() / scale) << " x " << std::lround(r.height() / scale);
  return out.str();
}

// Rounds both edges and subtracts, instead of rounding the width, so neighbours that touch in the
// design still touch on screen. At scale 1.5, left 1 and width 1 give edges 2 and 3, a width of 1,
// where rounding 1.5 alone would give 2.
QRect Scaled(int left, int top, int width, int height, double scale) {
  const int l = std::lround(left * scale), t = std::lround(top * scale);
  return QRect(l, t, std::lround((left + width) * scale) - l,
               std::lround((top + height) * scale) - t);
}

QRect Designed(const design::Control& c, double scale) {
  return Scaled(c.left, c.top, c.width, c.height, scale);
}

// On Linux the system colours are the designed platform's light ones, whatever the desktop's.
QColor ColourOf(const design::Colour& colour) {
  return QColor(colour.red, colour.green, colour.blue);
}

const char* FamilyFor(const char* face) {
  const design::StandIn* standIn = design::StandInFor(face);
  return standIn != nullptr ? standIn->qt : face;
}

// Gives null when the form has no component of that name or when it is not a control; callers turn
// that into a finding or stop.
QWidget* WidgetOf(const View& view, const std::string& name) {
  for (const auto& component : view.form.components()) {
    auto* control = dynamic_cast<vcl::TControl*>(component.get());
    if (control != nullptr && component->name() == name) return view.widgetFor(*control);
  }
  return nullptr;
}

// The reverse of WidgetOf, for messages and the tab chain. A widget that matches no designed
// control still gets a wording, so it shows up in the text instead of being dropped.
std::string NameOf(const design::Window& window, const View& view, QWidget* widget) {
  for (const auto& c : window.controls) {
    if (WidgetOf(view, c.name) == widget) return c.name;
  }
  return "an undesigned control";
}

class Checker {
 public:
  Checker(const design::Window& window, const View& view, const QImage& client, double scale,
          const State& state)
      : window_(window), view_(view), client_(client), scale_(scale), state_(state) {
    // The client area's top left pixel stands for the window's background, so no control may cover
    // that corner.
    background_ = client_.pixel(0, 0);
  }

  void Run() {
    if (view_.widget.windowTitle().toStdString() != window_.caption) {
      Note("the window", "caption reads 「" + view_.widget.windowTitle().toStdString() +
                             "」, designed 「" + window_.caption + "」");
    }
    CheckColour("the window", "background", background_, design::kButtonFace);
    int pictures = 0;
    for (const auto& c : window_.controls) {
      QWidget* widget = WidgetOf(view_, c.name);
      if (widget == nullptr) {
        Note(c, "is missing from the window");
        continue;
      }
      if (c.kind == design::Kind::Picture) {
        if (widget->isVisible()) {
          ++pictures;
          CheckPicture(c, *widget);
        }
        continue;
      }
      if (!widget->isVisible()) {
        Note(c, "is not shown");
        continue;
      }
      CheckPlace(c, *widget);
      CheckFont(c, *widget);
      CheckText(c, *widget);
    }
    if (pictures < state_.minimumPictures) {
      Note("the pictures", std::to_string(pictures) + " shown, at least " +
                               std::to_string(state_.minimumPictures) + " expected");
    }
    CheckTabOrder();
    Report();
  }

 private:
  void Note(const std::string& control, const std::string& what, QRect designed = {}) {
    findings_.push_back({control, what, designed});
  }
  void Note(const design::Control& c, const std::string& what) {
    // A control is named with its text, as in Button3 「終了」. Pictures are left out because their
    // text is the bitmap's file name.
    std::string name = c.name;
    if (c.kind != design::Kind::Picture && c.text[0] != '\0')
      name += " 「" + std::string(c.text) + "」";
    Note(name, what, Designed(c, scale_));
  }

  void CheckColour(const std::string& control, const std::string& what, QRgb seen,
                   const design::Colour& designed, QRect place = {}) {
    const QRgb wanted = ColourOf(designed).rgb();
    if (Distance(seen, wanted) > kTolerances.colour) {
      Note(control,
           what + " drawn in " + Rgb(seen) + ", designed " + designed.name + " " + Rgb(wanted),
           place);
    }
  }

  void CheckPlace(const design::Control& c, const QWidget& widget) {
    // Both rectangles are unscaled, so they are compared directly and described at scale 1.
    const QRect designed(c.left, c.top, c.width, c.height);
    const QRect at = widget.geometry();
    // A label may grow to hold a wider substitute font; it never moves.
    const bool fits =
        c.kind == design::Kind::Label
            ? at.topLeft() == designed.topLeft() && at.width() >= c.width && at.height() >= c.height
            : at == designed;
    if (!fits) Note(c, "placed at " + Describe(at, 1) + ", designed " + Describe(designed, 1));
  }

  void CheckFont(const design::Control& c, const QWidget& widget) {
    // QFontInfo tells which font Qt really matched, not the one asked for, so a missing family
    // that Qt silently replaced is found here.
    const QFontInfo info = widget.fontInfo();
    const std::string family = info.family().toStdString();
    const char* wanted = FamilyFor(c.font.face);
    auto style = [](bool bold, bool italic) {
      return std::string(bold ? "bold" : "regular") + (italic ? " italic" : " upright");
    };
    if (family != wanted || info.pixelSize() != c.font.height || info.bold() != c.font.bold ||
        info.italic() != c.font.italic) {
      Note(c, "font " + family + " " + std::to_string(info.pixelSize()) + " px " +
                  style(info.bold(), info.italic()) + ", designed " + wanted + " (for " +
                  c.font.face + ") " + std::to_string(c.font.height) + " px " +
                  style(c.font.bold, c.font.italic));
    }
  }

  std::string ExpectedText(const design::Control& c) const {
    // A text given by the state for this control takes the place of the designed one.
    auto it = state_.boxTexts.find(c.name);
    return it == state_.boxTexts.end() ? c.text : it->second;
  }

  QColor ExpectedColour(const design::Control& c, bool disabled) const {
    QPalette::ColorRole role = c.kind == design::Kind::Button ? QPalette::ButtonText
                               : c.kind == design::Kind::Edit ? QPalette::Text
                                                              : QPalette::WindowText;
    if (disabled) return QApplication::palette().color(QPalette::Disabled, role);
    return ColourOf(c.colour);
  }

  void CheckText(const design::Control& c, const QWidget& widget) {
    const std::string wanted = ExpectedText(c);
    std::string shown;
    if (auto* label = qobject_cast<const QLabel*>(&widget)) shown = label->text().toStdString();
    if (auto* button = qobject_cast<const QPushButton*>(&widget))
      shown = button->text().toStdString();
    if (auto* edit = qobject_cast<const QLineEdit*>(&widget)) shown = edit->text().toStdString();
    if (shown != wanted) Note(c, "reads 「" + shown + "」, should read 「" + wanted + "」");

    const bool disabled = state_.disabled.count(c.name) > 0;
    if (widget.isEnabled() == disabled) {
      Note(c, disabled ? "is not greyed" : "is greyed");
    }
    // Where the ink may be: a label's own rectangle; inside a box, within its edge; inside a
    // button, within its edge and the focus's dotted rectangle.
    const QRect designed = Designed(c, scale_);
    const int edge = std::lround((c.kind == design::Kind::Label    ? 0
                                  : c.kind == design::Kind::Button ? 5
                                                                   : 3) *
                                 scale_);
    if (c.kind == design::Kind::Edit && !disabled) {
      // Inside the box's frame, above its text.
      CheckColour(c.name, "its face", client_.pixel(designed.left() + edge, designed.top() + edge),
                  design::kWindowColour, designed);
    }
    if (wanted.empty()) return;

    const int reach = std::lround(kTolerances.inkReach * scale_);
    const QRect allowed = c.kind == design::Kind::Label
                              ? LabelInkPlace(c)
                              : designed.adjusted(edge, edge, -edge, -edge);
    // Look a little beyond, to see ink that strays out; other controls' places excepted.
    const QRect search = c.kind == design::Kind::Label
                             ? allowed.adjusted(-reach * 2, -reach * 2, reach * 2, reach * 2)
                             : allowed;
    QRect ink;
    QRgb strongest = 0;
    int strongestDistance = -1, near = 0;
    const QColor colour = ExpectedColour(c, disabled);
    for (int y = std::max(0, search.top()); y <= std::min(client_.height() - 1, search.bottom());
         ++y) {
      // A button's or box's face may shade from top to bottom: its own colour on this row.
      const QRgb background =
          c.kind == design::Kind::Label ? background_ : client_.pixel(search.left(), y);
      for (int x = std::max(0, search.left()); x <= std::min(client_.width() - 1, search.right());
           ++x) {
        if (!designed.contains(x, y) && InOtherControl(c, x, y)) continue;
        const QRgb pixel = client_.pixel(x, y);
        const int distance = Distance(pixel, background);
        if (distance <= kInkThreshold) continue;
        ink |= QRect(x, y, 1, 1);
        if (distance > strongestDistance) strongestDistance = distance, strongest = pixel;
        near += Distance(pixel, colour.rgb()) <= kTolerances.colour;
      }
    }
    if (ink.isEmpty()) {
      Note(c, "shows no text");
      return;
    }
    if (!allowed.contains(ink)) {
      Note(c, "text drawn at " + Describe(ink, scale_) + ", outside its place " +
                  Describe(allowed, scale_));
    }
    if (Distance(strongest, colour.rgb()) > kTolerances.colour || near < 3) {
      Note(c, std::string("text drawn in ") + Rgb(strongest) + ", " +
                  (disabled ? "greyed " + Rgb(colour.rgb())
                            : std::string("designed ") + c.colour.name + " " + Rgb(colour.rgb())));
    }
  }

  QRect LabelInkPlace(const design::Control& c) const {
    const design::StandIn* standIn = design::StandInFor(c.font.face);
    const double lower = standIn != nullptr ? standIn->inkLower * c.font.height : 0;
    const int reach = std::lround(kTolerances.inkReach * scale_);
    const int below = std::lround((kTolerances.inkReach + lower) * scale_);
    return Designed(c, scale_).adjusted(-reach, -reach, reach, below);
  }

  // Another control's place, a label's with the ink it may draw beyond it.
  bool InOtherControl(const design::Control& self, int x, int y) const {
    // The control itself is recognised by address, so `self` must be an element of
    // window_.controls and not a copy.
    for (const auto& other : window_.controls) {
      if (&other == &self) continue;
      const QRect place =
          other.kind == design::Kind::Label ? LabelInkPlace(other) : Designed(other, scale_);
      if (place.contains(x, y)) return true;
    }
    return false;
  }

  // Drawn unscaled at the screen's scale: each bitmap pixel an exact block of device pixels,
  // cut off at the control's edges, nothing of the bitmap beyond them.
  void CheckPicture(const design::Control& c, const QWidget& widget) {
    const QRect designed(c.left, c.top, c.width, c.height);
    if (widget.geometry() != designed) {
      Note(c,
           "placed at " + Describe(widget.geometry(), 1) + ", designed " + Describe(designed, 1));
    }
    // A bitmap that cannot be loaded has size 0 x 0, so it ends in the size finding below and no
    // pixel of it is read.
    const QImage bitmap(QString(":/pictures/") + c.text);
    if (bitmap.size() != QSize(c.bitmapWidth, c.bitmapHeight)) {
      Note(c, "its bitmap " + std::string(c.text) + " is not " + std::to_string(c.bitmapWidth) +
                  " x " + std::to_string(c.bitmapHeight));
      return;
    }
    // The smaller of control and bitmap: a larger bitmap is cut off at the control's edge, a
    // smaller one fills only part of the control.
    const int shownWidth = std::min(c.width, c.bitmapWidth);
    const int shownHeight = std::min(c.height, c.bitmapHeight);
    const QRect shown = Scaled(c.left, c.top, shownWidth, shownHeight, scale_);
    const bool wholeScale = scale_ == std::floor(scale_);
    // Lists the bitmap columns or rows that a device pixel may come from. At a whole scale there
    // is one: offset 3 at scale 2 gives 1. At a fractional scale the pixel may be sampled at its
    // edge or its centre, and both are accepted: offset 1 at 1.5 gives 0 and 1.
    auto sources = [&](int offset) {
      std::vector<int> result{static_cast<int>(offset / scale_)};
      if (!wholeScale) result.push_back(static_cast<int>((offset + 0.5) / scale_));
      return result;
    };
    int wrong = 0;
    QPoint firstWrong;
    for (int y = shown.top(); y <= shown.bottom(); ++y) {
      for (int x = shown.left(); x <= shown.right(); ++x) {
        bool matches = false;
        for (int by : sources(y - shown.top())) {
          for (int bx : sources(x - shown.left())) {
            // The centre sample can fall just past the end: one bitmap pixel at scale 1.5 may
            // cover two device pixels, and offset 1 then also gives 1, which is outside.
            if (bx < shownWidth && by < shownHeight &&
                client_.pixel(x, y) == bitmap.pixel(bx, by)) {
              matches = true;
            }
          }
        }
        // The count goes up only for a mismatch, and the first one's position is kept in device
        // pixels from the picture's corner.
        if (!matches && wrong++ == 0) firstWrong = QPoint(x - shown.left(), y - shown.top());
      }
    }
    if (wrong > 0) {
      Note(c, std::to_string(wrong) + " pixels differ from " + c.text +
                  " drawn pixel for pixel, the first " + std::to_string(firstWrong.x()) + ", " +
                  std::to_string(firstWrong.y()) + " pixels from its corner");
    }
    // What lies beyond the bitmap inside the control, and beyond the control where the bitmap
    // is larger, is the window's background.
    const QRect control = Designed(c, scale_);
    // Covers the control and the whole bitmap at full size, so that both a picture stretched to
    // fill its control and one spilling over the edge leave stray pixels.
    const QRect reach =
        control.united(Scaled(c.left, c.top, c.bitmapWidth, c.bitmapHeight, scale_));
    int stray = 0;
    for (int y = reach.top(); y <= reach.bottom(); ++y) {
      for (int x = reach.left(); x <= reach.right(); ++x) {
        // The picture's own pixels were compared above, and a neighbour may rightly draw where the
        // uncut bitmap would have reached.
        if (shown.contains(x, y) || (!control.contains(x, y) && InOtherControl(c, x, y))) continue;
        stray += client_.pixel(x, y) != background_;
      }
    }
    if (stray > 0) {
      Note(c, std::to_string(stray) +
                  " pixels around the bitmap are not the window's background: "
                  "drawn scaled, or not clipped to " +
                  Describe(control, scale_));
    }
  }

  void CheckTabOrder() {
    std::vector<const design::Control*> stops;
    for (const auto& c : window_.controls) {
      if (c.tabOrder >= 0) stops.push_back(&c);
    }
    std::sort(stops.begin(), stops.end(),
              [](auto* a, auto* b) { return a->tabOrder < b->tabOrder; });
    std::string designed, shown;
    for (auto* c : stops) designed += std::string(designed.empty() ? "" : " → ") + c->name;
    // The walk starts at the first designed stop, so the window needs at least one control with a
    // tab order of 0 or more.
    QWidget* first = WidgetOf(view_, stops.front()->name);
    // Run() has already noted that this control is missing.
    if (first == nullptr) return;
    QWidget* at = first;
    // The focus chain is a ring, so the walk ends on coming back to its start; the limit of 64
    // steps ends it in any case.
    for (int step = 0; step < 64; ++step) {
      // The chain also holds widgets that the tab key passes over or that lie outside this view;
      // only real stops are listed.
      if (view_.widget.isAncestorOf(at) && (at->focusPolicy() & Qt::TabFocus)) {
        shown += std::string(shown.empty() ? "" : " → ") + NameOf(window_, view_, at);
      }
      at = at->nextInFocusChain();
      if (at == first) break;
    }
    if (shown != designed) {
      Note("the tab key", "goes " + shown + ", designed " + designed);
    }
  }

  void Report() {
    if (findings_.empty()) return;
    // The conversion gives an image to draw on and leaves the caller's screenshot as it was.
    QImage marked = client_.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&marked);
    painter.setPen(QPen(Qt::red, 1));
    std::ostringstream message;
    message << window_.form << " 「" << window_.caption << "」 (" << state_.name << "):";
    for (const Finding& f : findings_) {
      message << "\n  " << f.control << ": " << f.what;
      // An outline drawn with a one pixel pen is a pixel wider and higher than its rectangle,
      // hence the -1 to keep it on the designed place.
      if (!f.designed.isEmpty()) painter.drawRect(f.designed.adjusted(0, 0, -1, -1));
    }
    // Painting must end before the image is saved.
    painter.end();
    const std::string path = OutputPath(std::string(window_.form) + "-" + state_.name + ".png");
    marked.save(QString::fromStdString(path));
    message << "\n  designed places drawn in red on " << path;
    // Does not stop the test, so checks that follow still run.
    ADD_FAILURE() << message.str();
  }

  const design::Window& window_;
  const View& view_;
  const QImage& client_;
  double scale_;
  const State& state_;
  QRgb background_;
  std::vector<Finding> findings_;
};

}  // namespace

// `client` must be a screenshot of the view's client area in device pixels, taken at `scale`.
void CheckWindow(const design::Window& window, const View& view, const QImage& client, double scale,
                 const State& state) {
  Checker(window, view, client, scale, state).Run();
}

void CheckFocusOnShow(const design::Window& window, const View& view) {
  // Asks the window for its own focus widget, which Qt remembers even while the window is not the
  // active one.
  QWidget* focused = view.widget.focusWidget();
  EXPECT_EQ(focused, WidgetOf(view, window.focusedOnShow))
      << window.form << " 「" << window.caption << "」: shown with the focus on "
      << (focused == nullptr ? "nothing" : NameOf(window, view, focused)) << ", designed on "
      << window.focusedOnShow;
}

// Compares by content and returns the table's own entry; an unknown name throws, as there would be
// nothing to check against.
const design::Window& WindowNamed(const std::string& form) {
  for (const auto& w : design::kWindows) {
    if (form == w.form) return w;
  }
  throw std::logic_error("no design for " + form);
}

// Creates the directory if needed, under the directory the test runs in, and returns the file's
// full path.
std::string OutputPath(const std::string& file) {
  QDir here = QDir::current();
  here.mkpath("look");
  return here.filePath("look/" + QString::fromStdString(file)).toStdString();
}

}  // namespace look
