#pragma once

#include <string>

#include "vcl/graphics.h"

// The page's desktop (site/desktop.js), as the face calls it. Windows are named by the index of
// their form, controls by their index among the form's components.
namespace vcl::web::page {

void OpenWindow(int window, const std::string& caption, const TBounds& outer,
                const std::string& background);
void AddLabel(int window, int control, const TBounds& bounds, const std::string& caption,
              const std::string& font, const std::string& color);
void AddPicture(int window, int control, const TBounds& bounds, const std::string& picture,
                const std::string& subject);
void AddButton(int window, int control, const TBounds& bounds, const std::string& caption,
               const std::string& font, const std::string& color, int tabOrder);
// The box is named by the label control given (-1 for none).
void AddEdit(int window, int control, const TBounds& bounds, const std::string& text,
             const std::string& font, const std::string& color, int tabOrder, int label);
// Puts the window's focusable controls in their tab order.
void FinishWindow(int window);

// Brings the window to the front and focuses the control given, if any (-1 for none).
void ShowWindow(int window, int focusControl);
void HideWindow(int window);
void SetVisible(int window, int control, bool visible);
void SetEnabled(int window, int control, bool enabled);
void SetText(int window, int control, const std::string& text);

// One wake-up, replacing any armed before.
void ArmWake(double delayMs);
void CancelWake();

void ShowErrorBox(const std::string& caption, const std::string& text);
// The program has ended: the windows go and the page says so.
void ShowEnded();

}  // namespace vcl::web::page
