#pragma once
#include <QString>

// One style rule: its selector, its body as text, one field per property the style dialogs
// understand (a length as number and unit), the declarations that fit no field, and a status.
// Every field is stored as given; nothing is validated.
class CSSstyle {
public:
    QString StyleName;  // the selector, also the rule's key in a collection
    QString FontFamily;
    QString FontSize;
    QString FontSizeUnit;
    QString Color;  // without "#"
    QString Definition;  // the declarations between the braces
    QString TextTransform;
    QString FontWeight;  // any text means bold
    QString FontStyle;  // any text means italic
    QString FontVariant;  // any text means small capitals
    QString TextDecoration;
    QString VerticalAlign;
    QString TextAlign;
    QString TextIndent;
    QString TextIndentUnit;
    QString LetterSpacing;
    QString LetterSpacingUnit;
    QString LineHeight;
    QString LineHeightUnit;
    QString BackgroundColor;  // without "#"
    QString BackgroundImage;
    // Set when BackgroundImage holds the value of the "background" shorthand, which is written
    // back as such (a shorthand value read as "background-image" would not work).
    bool BackgroundShorthand = false;
    QString BackgroundRepeat;
    QString StoredLocation;
    QString StyleWidth;
    QString StyleWidthUnit;
    QString StyleHeight;
    QString StyleHeightUnit;
    QString StyleLeft;
    QString StyleLeftUnit;
    QString StyleTop;
    QString StyleTopUnit;
    QString Position;
    QString Visibility;
    QString ZIndex;
    QString ExtraAttributes;  // "name:value;" CR LF per declaration that fits no field
    // 0 unchanged, 1 changed (to be written back), 2 removed (to be deleted from the page).
    qint16 Status = 0;

    // Rebuilds Definition from the fields in a fixed property order.
    void GetStyleDefinition();
};

// A colour field as CSS writes it: "#" in front of hexadecimal digits, other values as they are.
QString cssColorValue(const QString &stored);
