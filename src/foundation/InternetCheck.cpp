/*
 * Polls connectivity from a coroutine and drives the no-internet screen through hooks held as an
 * Application service, so an Application must be running whenever a check happens. popupShowing
 * carries over between checks and stops a long outage from opening the screen again each round.
 */
#include "foundation/InternetCheck.h"

#include <stdexcept>

#include "foundation/Utility.h"

InternetCheck::Hooks& InternetCheck::hooks() {
  vesk::Application* app = vesk::Application::Current();
  if (!app) throw std::logic_error("InternetCheck::hooks needs a running Application; create the Application first");
  return app->Service<Hooks>();
}

void InternetCheck::Start() { StartCoroutine(Repeat()); }

vesk::Task InternetCheck::Repeat() {
  co_await vesk::WaitForSeconds{1.0f};
  for (;;) {
    ConnectionCheck();
    co_await vesk::WaitForSeconds{countdown};
  }
}

void InternetCheck::ConnectionCheck() {
  Hooks& h = hooks();
  if (Utility::CheckInternetReal()) {
    if (h.closeNoInternetScreen) h.closeNoInternetScreen();
    popupShowing = false;
    return;
  }
  vesk::Debug::Log("InternetConnectionCheck: no internet connection");
  // Each hook is tested first because calling an empty std::function throws.
  bool managerExists = h.screenManagerExists && h.screenManagerExists();
  bool required = h.isRequireInternet && h.isRequireInternet();
  if (managerExists && !popupShowing && required) {
    if (h.openNoInternetScreen) h.openNoInternetScreen();
    if (h.hideMrec) h.hideMrec();
    popupShowing = true;
  }
}
