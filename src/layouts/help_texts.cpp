#include "layouts/help_texts.h"

namespace se {

// The line numbers count from 1, as the viewer's window does. Blank lines
// separate the paragraphs; the headings "Required fields:" (line 40) and
// "Optional fields:" (line 52) stand alone.
const std::array<std::string_view, ScreenHelpLineCount> ScreenHelpText = {
    "A Special Event is normally an organised",  // 1
    "run, walk or ride that is sponsored by a",  // 2
    "city, an organisation or a group: a road",  // 3
    "race, a charity walk, a club's century  ",  // 4
    "ride. It can also be any other event    ",  // 5
    "that meets your own criteria, such as a ",  // 6
    "time trial or a long training day that  ",  // 7
    "you want to keep a record of.           ",  // 8
    "                                        ",  // 9
    "On entry the Special Event with the     ",  // 10
    "earliest date is displayed. When your   ",  // 11
    "database holds no events yet, a blank   ",  // 12
    "Special Event screen is displayed       ",  // 13
    "instead, ready to be filled out with    ",  // 14
    "your first event.                       ",  // 15
    "                                        ",  // 16
    "Use this screen to change or complete   ",  // 17
    "the events you have entered and to      ",  // 18
    "create new ones. Press Ctrl and S       ",  // 19
    "together (Ctrl + S) to save the screen  ",  // 20
    "to your database.                       ",  // 21
    "                                        ",  // 22
    "A suggested way to use this screen:     ",  // 23
    "                                        ",  // 24
    "1. Schedule each upcoming event as soon ",  // 25
    "   as you hear of it, with the goal you ",  // 26
    "   want to reach.                       ",  // 27
    "                                        ",  // 28
    "2. After the event, enter your actual   ",  // 29
    "   time and your comments, and save the ",  // 30
    "   event again.                         ",  // 31
    "                                        ",  // 32
    "3. Print a copy of the event for your   ",  // 33
    "   records (F2).                        ",  // 34
    "                                        ",  // 35
    "                                        ",  // 36
    "The fields of the screen are described  ",  // 37
    "below, the required fields first.       ",  // 38
    "                                        ",  // 39
    "Required fields:                        ",  // 40
    "                                        ",  // 41
    "Event Name: any name for the event.     ",  // 42
    "Date: month, day and year (mm dd yyyy). ",  // 43
    "  The month is 1 to 12, the day 1 to    ",  // 44
    "  31, and the year has four digits and  ",  // 45
    "  is greater than 1899.                 ",  // 46
    "Distance: the length of the event,      ",  // 47
    "  greater than 0, kept to one decimal.  ",  // 48
    "Unit: m for miles or k for kilometres,  ",  // 49
    "  the unit of the distance.             ",  // 50
    "                                        ",  // 51
    "Optional fields:                        ",  // 52
    "                                        ",  // 53
    "Additional Info.: three lines for the   ",  // 54
    "  names of officials, the location or   ",  // 55
    "  address, entry fees, prizes, or       ",  // 56
    "  anything else about the event.        ",  // 57
    "Goal: state your goal either as a time  ",  // 58
    "  (hours, minutes and seconds) or as    ",  // 59
    "  an average: minutes per mile or per   ",  // 60
    "  kilometre for a runner or a walker,   ",  // 61
    "  miles or kilometres per hour for a    ",  // 62
    "  cycler. Keying one of the two zeroes  ",  // 63
    "  the other, which is then calculated   ",  // 64
    "  and displayed when the event is       ",  // 65
    "  saved. Minutes and seconds must be    ",  // 66
    "  less than 60.                         ",  // 67
    "Actual: the time you actually took, in  ",  // 68
    "  hours, minutes and seconds. Here too  ",  // 69
    "  minutes and seconds must be less      ",  // 70
    "  than 60.                              ",  // 71
    "Actual average and Percent of Goal      ",  // 72
    "  Achieved cannot be keyed: they are    ",  // 73
    "  calculated and displayed when the     ",  // 74
    "  event is saved with an actual time,   ",  // 75
    "  the percent only when a goal was      ",  // 76
    "  stated. Finishing faster than your    ",  // 77
    "  goal gives more than 100 percent.     ",  // 78
    "Comment: four lines for any purpose:    ",  // 79
    "  the weather, how the event went, your ",  // 80
    "  place, what to change next time.      ",  // 81
    "                                        ",  // 82
    "                                        ",  // 83
    "Your database holds at most 50 events   ",  // 84
    "for a single participant. When it is    ",  // 85
    "full, no new event can be added until   ",  // 86
    "an old one has been deleted.            ",  // 87
    "From time to time, print your completed ",  // 88
    "events (F2) and then delete them from   ",  // 89
    "the database (F10). This keeps a        ",  // 90
    "printed record of every event you took  ",  // 91
    "part in and leaves room in the database ",  // 92
    "for your future events.                 ",  // 93
    "                                        ",  // 94
    "                                        ",  // 95
    "The function keys shown at the top of   ",  // 96
    "the screen are used as follows. A key   ",  // 97
    "that leaves the displayed event asks    ",  // 98
    "first when it has unsaved changes.      ",  // 99
    "                                        ",  // 100
    "F1   Help: shows this text. Up and Down ",  // 101
    "     scroll it; Esc goes back.          ",  // 102
    "                                        ",  // 103
    "F2   Print: prints a copy of the        ",  // 104
    "     displayed event. Save the event    ",  // 105
    "     before you print it.               ",  // 106
    "                                        ",  // 107
    "F3   New: clears the screen for a blank ",  // 108
    "     Special Event, ready to be filled  ",  // 109
    "     out. When 50 events are stored, a  ",  // 110
    "     new event cannot be added.         ",  // 111
    "                                        ",  // 112
    "F4   Schedule: pops up a list of all    ",  // 113
    "     future events (dated today or      ",  // 114
    "     later) in ascending date order.    ",  // 115
    "     Up and Down scroll the list.       ",  // 116
    "                                        ",  // 117
    "     In the list, F2 prints the         ",  // 118
    "     schedule.                          ",  // 119
    "                                        ",  // 120
    "     Tab shows a pointer beside the     ",  // 121
    "     events: move it with Up and Down   ",  // 122
    "     and press Enter to select the event",  // 123
    "     it points to for full-screen       ",  // 124
    "     display. Esc or Tab takes the      ",  // 125
    "     pointer away; Esc closes the list. ",  // 126
    "                                        ",  // 127
    "Ctrl + F4  the same list for all your   ",  // 128
    "     events, past ones included. On the ",  // 129
    "     Linux console press Shift + F4: it ",  // 130
    "     cannot send Ctrl + F4.             ",  // 131
    "                                        ",  // 132
    "F6   Results: pops up your results, the ",  // 133
    "     past events with an actual time,   ",  // 134
    "     newest first; the best time at each",  // 135
    "     distance is marked. Up and Down    ",  // 136
    "     move the pointer. Below the list is",  // 137
    "     the time predicted from the result ",  // 138
    "     it points to for the distance on   ",  // 139
    "     the screen (for runners and        ",  // 140
    "     walkers). Enter takes that time as ",  // 141
    "     the goal time; save the event to   ",  // 142
    "     keep it. Esc closes the list.      ",  // 143
    "                                        ",  // 144
    "F7   Previous: displays the event with  ",  // 145
    "     the next earlier date. When the    ",  // 146
    "     earliest event is displayed, a     ",  // 147
    "     message says that there is no      ",  // 148
    "     previous event.                    ",  // 149
    "                                        ",  // 150
    "     F7 moves backward in the database. ",  // 151
    "                                        ",  // 152
    "F8   Next: displays the event with the  ",  // 153
    "     next later date. When the latest   ",  // 154
    "     event is displayed, a message      ",  // 155
    "     says that there is no next         ",  // 156
    "     event.                             ",  // 157
    "                                        ",  // 158
    "     F8 moves forward in the database.  ",  // 159
    "                                        ",  // 160
    "F10  Delete: deletes the displayed      ",  // 161
    "     event from the database once you   ",  // 162
    "     confirm with Enter. A new event    ",  // 163
    "     not yet saved cannot be deleted.   ",  // 164
    "                                        ",  // 165
    "                                        ",  // 166
    "                                        ",  // 167
};

const std::array<std::string_view, PrintHelpLineCount> PrintHelpText = {
    "Print option:                           ",  // 1
    "                                        ",  // 2
    "The print option gives you a printed    ",  // 3
    "copy of the displayed data.             ",  // 4
    "                                        ",  // 5
    "Printing is controlled by choosing      ",  // 6
    "(1) the top margin of each page and     ",  // 7
    "(2) the length of the printer page      ",  // 8
    "forms.                                  ",  // 9
    "                                        ",  // 10
    "The defaults are a top margin of six    ",  // 11
    "lines and a page length of sixty-six    ",  // 12
    "lines (6 and 66). They suit a printer   ",  // 13
    "set to six lines per inch, with page    ",  // 14
    "forms eleven inches long. They are set  ",  // 15
    "again each time you print.              ",  // 16
    "                                        ",  // 17
    "The top margin may be 0 to 18 lines and ",  // 18
    "the page length 66 to 112 lines.        ",  // 19
    "                                        ",  // 20
    "The printed lines start six columns in: ",  // 21
    "this left margin stays free on every    ",  // 22
    "page for binding.                       ",  // 23
    "                                        ",  // 24
    "                                        ",  // 25
    "                                        ",  // 26
};

}  // namespace se
