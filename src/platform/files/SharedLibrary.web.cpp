// The web build loads no shared libraries: what would need one goes through the page.
