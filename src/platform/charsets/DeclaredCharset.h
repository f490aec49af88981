#pragma once
#include "platform/charsets/TextCoding.h"

#include <QByteArray>
#include <QByteArrayView>

// What a page's bytes declare of their charset, read as browsers read it before they know it.
namespace textcoding_detail {

// See TextCoding::declaredIn.
TextCoding charsetDeclaredIn(QByteArrayView bytes, QByteArray *label);

}  // namespace textcoding_detail
