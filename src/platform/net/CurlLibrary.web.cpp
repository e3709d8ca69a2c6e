// The web build has no libcurl to load: its HTTP goes over the page's fetch (Http.web.cpp).
