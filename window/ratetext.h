#ifndef RATETEXT_H
#define RATETEXT_H

#include <QString>

// The caption of the rate label: the seconds per frame in the user's locale,
// followed by the request to watch the effect.
QString rateText(qint16 frameInterval);

#endif // RATETEXT_H
