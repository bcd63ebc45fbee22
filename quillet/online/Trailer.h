#pragma once

#include <QString>

namespace quillet {

// The video site's results page for a title: title + " Trailer" with spaces as "+", nothing else
// escaped.
QString TrailerSearchAddress(const QString& title);

// The first non-empty video id on a results page: the text after each "url":"/watch?v= marker up
// to the next double quote, exactly as found. Empty when there is none.
QString FindTrailerVideoID(const QString& page);

// The embed page for a video id.
QString TrailerEmbedAddress(const QString& videoID);

// The trailer window's caption for a title.
QString TrailerCaption(const QString& title);

// Searches the video site for the title's trailer and returns the embed address to open.
// Raises Exception when the results page cannot be fetched.
QString SearchTrailerAddress(const QString& title);

} // namespace quillet
