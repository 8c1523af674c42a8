/*
 * Opening and closing a screen just switches its game object on and off.
 */
#include "screens/UICanvas.h"

void UICanvas::OnOpen() { gameObject()->SetActive(true); }
void UICanvas::OnClose() { gameObject()->SetActive(false); }
