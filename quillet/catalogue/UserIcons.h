#pragma once

#include <QString>
#include <array>

namespace quillet {

// A library icon: one UTF-16 code unit naming a glyph of the theme's icon font.
using TUserIcon = char16_t;

struct TUserIconInfo {
    TUserIcon Icon;
    const char* Name;
};

// The icons a library can take, in the order the icon picker shows them. The first one stands
// for no icon and is not offered.
inline constexpr std::array<TUserIconInfo, 37> UserIcons{{
    {u'\0', "Unknown"},          {u'\uE8F1', "Library Books"}, {u'\uED25', "Folder"},
    {u'\uE8B2', "Movie"},        {u'\uE8A4', "List"},          {u'\uE736', "Book"},
    {u'\uE7F4', "TV"},           {u'\uE8D6', "Audio"},         {u'\uE7BE', "Education"},
    {u'\uE29B', "Video"},        {u'\uF7BB', "Pen"},           {u'\uE790', "Paint Brush"},
    {u'\uF6C7', "Magic Pen"},    {u'\uE734', "Favorite"},      {u'\uE2AC', "Blocks"},
    {u'\uE910', "Email"},        {u'\uE722', "Camera"},        {u'\uE714', "Camcorder"},
    {u'\uE8AA', "Video Bubble"}, {u'\uE163', "Calendar"},      {u'\uE7FC', "Game"},
    {u'\uE7C0', "Train"},        {u'\uED54', "Happy"},         {u'\uECAD', "Fire"},
    {u'\uE804', "Car"},          {u'\uEBE8', "Bug"},           {u'\uE709', "Airplane"},
    {u'\uEA80', "Lightbulb"},    {u'\uE968', "Server"},        {u'\uEC05', "Broadcast"},
    {u'\uE909', "World"},        {u'\uE794', "Sparkles"},      {u'\uE776', "Human"},
    {u'\uE1D5', "Casette"},      {u'\uE1C3', "Street"},        {u'\uEB51', "Heart"},
    {u'\uE7F6', "Headphones"},
}};

// Icon of a library that has not chosen one.
inline constexpr TUserIcon DefaultLibraryIcon = u'\uE8F1';

// The icon's display name; "Unknown" for a code unit that is not in UserIcons.
QString UserIconName(TUserIcon icon);

// The one-character text that draws the icon.
QString UserIconGlyph(TUserIcon icon);

} // namespace quillet
