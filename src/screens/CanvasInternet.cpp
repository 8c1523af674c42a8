/*
 * Closes the popup only when the internet check passes, then clears popupShowing on the checker.
 */
#include "screens/CanvasInternet.h"

#include "foundation/Utility.h"

void CanvasInternet::OnClickClose() {
  if (!Utility::CheckInternetReal()) {
    Utility::OpenWiFiSettings();
    return;
  }
  OnClose();
  if (InternetCheck* c = interCheck.get()) c->popupShowing = false;
}
