#pragma once
#include <QString>

class QWidget;
class WebBrowserFactory;
class WebBrowserView;

// The previewer's browser: a view from the browser plug-in, loaded on the first preview. When
// the plug-in cannot be loaded, a plain text view shows the page without running its scripts.
WebBrowserView *createEffectBrowser(QWidget *parent);
// Why the plug-in did not load, empty when it did or was not tried yet.
QString effectBrowserLoadError();
// Tests put in their own factory (not owned); nullptr goes back to the plug-in.
void setWebBrowserFactoryForTest(WebBrowserFactory *factory);
