#pragma once
#include "platform/charsets/TextCoding.h"

#include <QByteArray>
#include <QByteArrayView>

// What a page's bytes declare of their charset, read as browsers read it before they know it.
namespace textcoding_detail {

// See TextCoding::declaredIn. `wantsMore` is set where the bytes end before what they declare is
// known: bytes after them could still change it.
TextCoding charsetDeclaredIn(QByteArrayView bytes, QByteArray *label, bool *wantsMore = nullptr);

// Browsers are asked to look no further than this before they read a page, and a page is read
// as they read it.
constexpr qsizetype kPrescanBytes = 1024;

// What browsers find before they read the page: the HTML prescan of its first kPrescanBytes
// alone, the first META there that names a charset they know. `label` gets what that META
// wrote, or else the first name a META there gave that they do not know. `reach`: how many bytes
// the prescan reads, to weigh what it would find were they not so few.
TextCoding charsetPrescannedIn(QByteArrayView bytes, QByteArray *label, qsizetype reach = kPrescanBytes);

}  // namespace textcoding_detail
