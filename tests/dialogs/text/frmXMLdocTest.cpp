/*
 * Checks that the new XML document dialog replaces the whole page, selection or not, with an XML
 * declaration and a stylesheet instruction that read the same in both tag cases, and that Cancel
 * rejects without writing.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "dialogs/text/frmXMLdoc.h"
#include "support/TestDocument.h"

// Version offers "1.0" alone, ticking standalone adds standalone="yes", and the stylesheet name is
// written as typed.
TEST(frmXMLdoc, ReplacesTheWholePageInBothTagCases) {
    for (qint16 upper : {0, 1}) {
        TestDocument doc("old text");
        settings().TagCaseUpper = upper;
        doc.select("old");
        frmXMLdoc d;
        EXPECT_EQ(d.windowTitle(), "New XML document");
        EXPECT_EQ(d.cboVersion->currentText(), "1.0");
        EXPECT_EQ(d.cboVersion->count(), 1);
        EXPECT_FALSE(d.chkStandalone->isChecked());
        d.chkStandalone->setChecked(true);
        d.txtStyleSheetFilename->setText("Site.Css");
        d.cmdOK->click();
        EXPECT_EQ(doc.text(),
                  "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<?xml-stylesheet type=\"text/css\" href=\"Site.Css\"?>\r\n\r\n");
    }
}

TEST(frmXMLdoc, CancelLeavesThePage) {
    TestDocument doc("");
    frmXMLdoc d;
    d.txtStyleSheetFilename->setText("a.xsl");
    d.cmdCancel->click();
    EXPECT_EQ(doc.text(), "");
    EXPECT_EQ(d.result(), QDialog::Rejected);
}
